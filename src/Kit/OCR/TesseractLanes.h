#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "Kit/OCR/VyrOCRResult.h"

namespace tesseract {
class TessBaseAPI;
}
struct TesseractInput;
class TesseractMonitor;

// Reads a page with one engine, or with several side by side. With several, the first engine
// finds the page's layout; when it holds more than one block of text, every engine reads
// blocks, each block with the page around it (so that its edges read as they do in the whole
// page), keeping the words whose centre lies in the block. The words come block by block, in
// the page's reading order. A page of one block is read by the first engine alone, on the
// layout it found.
class TesseractLanes {
public:
    struct Page {
        const TesseractInput& input;
        QString datapath;       // where more engines load their languages from
        QStringList languages;  // those of `lead`
    };

    // `lead` is the caller's engine; `lanes` engines at most read at once, `lead` among them
    // (more are taken from the TesseractEnginePool). Nothing when cancelled or when Tesseract
    // fails.
    static std::optional<std::vector<VyrOCRWord>> read(const Page& page,
                                                       tesseract::TessBaseAPI& lead, int lanes,
                                                       TesseractMonitor& monitor);
};
