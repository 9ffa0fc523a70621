#include "Kit/OCR/VyrOCR.h"

#include "Kit/OCR/TesseractEngine.h"
#include "Kit/VyrLog.h"
#include "Kit/OCR/VyrOCRSettings.h"
#include "Kit/OCR/VyrOCRVision.h"

std::optional<VyrOCRResult> VyrOCR::performWithImage(const QImage& image,
                                                     VyrOCRProtocol* delegate) {
    if (useVision_ && !VyrOCRVision::isAvailable())
        VYR_LOG_DEBUG(QStringLiteral("Vision OCR is not available, using Tesseract"));
    const QStringList languages =
        TesseractEngine::resolveLanguages(languages_.value_or(VyrOCRSettings::languages()));
    try {
        return TesseractEngine::recognize(image, languages, delegate);
    } catch (const std::exception& e) {
        // Out of memory inside the engine, say: the page stays without text.
        VYR_LOG_FATAL(e);
        return std::nullopt;
    }
}
