#pragma once

#include "Kit/OCR/VyrOCRProtocol.h"
#include "Kit/OCR/VyrOCRResult.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <optional>

// Recognition with the Tesseract library. Each calling thread keeps one engine, loaded once
// with its languages and reused for every later image of the same languages.
class TesseractEngine {
public:
    // Largest image handed to Tesseract; larger images are scaled down for recognition and
    // the boxes scaled back to the image's pixels.
    static constexpr int kMaxSide = 16000;
    static constexpr qint64 kMaxPixels = 40'000'000;

    // `languages` are installed codes (see resolveLanguages). Nothing when the recognition was
    // cancelled, the image is empty or the engine could not be loaded.
    static std::optional<VyrOCRResult> recognize(const QImage& image, const QStringList& languages,
                                                 VyrOCRProtocol* delegate);

    // The codes of a "+"-joined list that are installed, in order and once each; a missing or
    // malformed code is left out with a warning. When none is left: "eng" if installed, else
    // the first installed language, else nothing.
    static QStringList resolveLanguages(const QString& requested);

    // The image's resolution in dots per inch (72 when it carries none).
    static double resolutionOf(const QImage& image);
};
