#pragma once

#include "Kit/OCR/VyrOCRProtocol.h"
#include "Kit/OCR/VyrOCRResult.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>

// Recognition with the Tesseract library, on engines lent by the TesseractEnginePool.
class TesseractEngine {
public:
    // What to read and how.
    struct Request {
        QImage image;
        QRect region;               // the part of the image read; all of it when null
        double dpi = 72;            // the image's resolution; 72 when it says none
        QStringList languages;      // installed codes (see resolveLanguages)
        double readingDpi = 300;    // the resolution the image is read at; 0: its own
    };

    // Nothing when the recognition was cancelled, the image is empty or the engine could not
    // be loaded. The result is the region's: its size, and boxes in its own pixels whatever it
    // was read at. The image is let go before Tesseract reads its copy.
    static std::optional<VyrOCRResult> recognize(Request request, VyrOCRProtocol* delegate);

    // The codes of a "+"-joined list that are installed, in order and once each; a missing or
    // malformed code is left out with a warning (once). When none is left: "eng" if installed,
    // else the first installed language, else nothing. The answer for a list is kept until the
    // language setting is written again.
    static QStringList resolveLanguages(const QString& requested);

    // The folder of the language data, looked up once for the language setting as last written.
    static QString dataDirectory();

    // The image's resolution in dots per inch (72 when it carries none, or Qt's default).
    static double resolutionOf(const QImage& image);
};
