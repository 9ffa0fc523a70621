/*
 * Turns a page image and the caller's options into one request to the Tesseract engine. Both
 * public overloads only settle the bitmap and its resolution, then meet in perform(), which fills
 * in what was not set and turns a thrown standard exception into an empty result.
 */
#include "Kit/OCR/VyrOCR.h"

#include "Kit/OCR/TesseractEngine.h"
#include "Kit/OCR/TesseractInput.h"
#include "Kit/OCR/VyrOCRSettings.h"
#include "Kit/OCR/VyrOCRVision.h"
#include "Kit/VyrLog.h"

#include <cmath>

std::optional<VyrOCRResult> VyrOCR::performWithImage(Platform::Image image,
                                                     VyrOCRProtocol* delegate) {
    QImage bitmap = image.bitmap();
    const QSizeF points = image.size();
    image = Platform::Image();
    // A point is 1/72 inch, so 1700 pixels across 612 points give 1700 * 72 / 612 = 200 dpi. A
    // null bitmap or a size without width counts as 72.
    const double dpi = points.width() > 0 && !bitmap.isNull() ? bitmap.width() * 72.0 / points.width() : 72;
    return perform(std::move(bitmap), dpi, delegate);
}

std::optional<VyrOCRResult> VyrOCR::performWithImage(const QImage& image,
                                                     VyrOCRProtocol* delegate) {
    return perform(image, TesseractEngine::resolutionOf(image), delegate);
}

std::optional<VyrOCRResult> VyrOCR::perform(QImage bitmap, double dpi, VyrOCRProtocol* delegate) {
    if (useVision_ && !VyrOCRVision::isAvailable())
        VYR_LOG_DEBUG(QStringLiteral("Vision OCR is not available, using Tesseract"));
    TesseractEngine::Request request;
    request.image = std::move(bitmap);
    request.region = region_;
    // NaN, infinite, zero and negative resolutions all become 72 here.
    request.dpi = std::isfinite(dpi) && dpi > 0 ? dpi : 72;
    request.languages =
        TesseractEngine::resolveLanguages(languages_.value_or(VyrOCRSettings::languages()));
    request.readingDpi = readingDpi_.value_or(TesseractInput::kReadingDpi);
    try {
        return TesseractEngine::recognize(std::move(request), delegate);
    } catch (const std::exception& e) {
        // Out of memory inside the engine, say: the page stays without text.
        VYR_LOG_FATAL(e);
        return std::nullopt;
    }
}
