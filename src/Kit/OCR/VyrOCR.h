#pragma once

#include "Kit/OCR/VyrOCRProtocol.h"
#include "Kit/OCR/VyrOCRResult.h"

#include <QImage>
#include <QString>

#include <optional>

// Text recognition of one page image; a new object per page.
class VyrOCR {
public:
    // The Vision engine exists on macOS only (VyrOCRVision::isAvailable); asking for it here
    // recognises with Tesseract.
    void setUseVision(bool useVision) { useVision_ = useVision; }
    bool useVision() const { return useVision_; }

    // "+"-joined Tesseract codes used instead of the setting "languages" (tools and tests).
    void setLanguages(const QString& codes) { languages_ = codes; }

    // Recognises the image on the calling thread, asking `delegate` (may be null) for
    // cancellation and telling it the progress. Nothing when cancelled, when the image is
    // empty or when no language can be loaded.
    std::optional<VyrOCRResult> performWithImage(const QImage& image, VyrOCRProtocol* delegate);

private:
    bool useVision_ = false;
    std::optional<QString> languages_;
};
