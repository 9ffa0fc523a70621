#pragma once

#include "Kit/OCR/VyrOCRProtocol.h"
#include "Kit/OCR/VyrOCRResult.h"
#include "Platform/Image.h"

#include <QImage>
#include <QRect>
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
    // The part of the image to read, in its pixels; the whole image when null. The result is
    // the part's: its size, and boxes from its top left corner.
    void setRegionOfInterest(const QRect& pixels) { region_ = pixels; }
    // The resolution an image of known resolution is read at (dpi); 0 reads images at their
    // own. The engine's best unless set (tools and measurements).
    void setReadingResolution(double dpi) { readingDpi_ = dpi; }

    // Recognises the image on the calling thread, asking `delegate` (may be null) for
    // cancellation and telling it the progress. Nothing when cancelled, when the image is
    // empty or when no language can be loaded. The image's resolution is its pixels per point
    // of its size; the image is let go before the engine reads its own copy of it.
    std::optional<VyrOCRResult> performWithImage(Platform::Image image, VyrOCRProtocol* delegate);
    // The same for a bitmap, whose resolution is the one it carries.
    std::optional<VyrOCRResult> performWithImage(const QImage& image, VyrOCRProtocol* delegate);

private:
    std::optional<VyrOCRResult> perform(QImage bitmap, double dpi, VyrOCRProtocol* delegate);

    bool useVision_ = false;
    std::optional<QString> languages_;
    QRect region_;
    std::optional<double> readingDpi_;
};
