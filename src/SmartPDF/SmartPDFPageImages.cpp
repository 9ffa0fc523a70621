// Images of SmartPDFPage: image pages, rendering, thumbnails and the page's own images.

#include "SmartPDF/SmartPDFPage.h"

#include "Platform/PDFImagePage.h"
#include "SmartPDF/ImageResample.h"
#include "SmartPDF/PageImages.h"

#include <QPainter>

#include <cmath>
#include <cstdio>

namespace {

// Bitmaps beyond this many bytes are not made.
constexpr double kMaxBitmapBytes = 2147483647.0;

}  // namespace

std::shared_ptr<SmartPDFPage> SmartPDFPage::initWithImage(const Platform::Image& image) {
    if (image.representations().empty()) return nullptr;
    const Platform::Image::RepPtr& rep = image.representations().front();
    std::optional<Platform::PDFPageContent> content;
    // Encoded bytes are embedded as they are when PDF can take them: no decoding, no loss.
    if (rep->isUprightJpeg() && !rep->encodedData().isEmpty())
        content = Platform::jpegImagePage(rep->encodedData(), image.size());
    else if (rep->encodedKind() == Platform::ImageKind::Png && !rep->encodedData().isEmpty())
        content = Platform::pngImagePage(rep->encodedData(), image.size());
    if (!content) content = Platform::bitmapImagePage(rep->bitmap(), image.size());
    if (!content) return nullptr;
    return std::make_shared<SmartPDFPage>(std::move(*content));
}

QSizeF SmartPDFPage::rasterPixels(int dpi) const {
    const QRectF media = boundsForBox(Platform::PDFDisplayBox::MediaBox);
    const bool upright = rotation() % 180 == 0;
    const double w = upright ? media.width() : media.height();
    const double h = upright ? media.height() : media.width();
    return QSizeF(std::trunc(dpi / 72.0 * w), std::trunc(dpi / 72.0 * h));
}

SmartPDF::Result<Platform::Image, SmartPDFPageError> SmartPDFPage::rasterize(int dpi) const {
    const QRectF media = boundsForBox(Platform::PDFDisplayBox::MediaBox);
    const bool upright = rotation() % 180 == 0;
    const double w = upright ? media.width() : media.height();
    const double h = upright ? media.height() : media.width();
    const QSizeF pixels = rasterPixels(dpi);
    const double pw = pixels.width();
    const double ph = pixels.height();
    if (!(pw >= 1 && ph >= 1) || pw * ph * 4 > kMaxBitmapBytes)
        return SmartPDFPageError::cannotCreateBitmap;
    // Drawn with hard edges, as the squeeze expects of its renderings.
    QImage bitmap = render(dpi, false, !formFieldsStayFields());
    if (bitmap.isNull()) return SmartPDFPageError::cannotGetPageAndContext;
    if (bitmap.size() != QSize(int(pw), int(ph))) {
        // MuPDF's rounding of the box may differ by a pixel from the size asked for.
        QImage exact(int(pw), int(ph), QImage::Format_RGB32);
        exact.fill(Qt::white);
        QPainter(&exact).drawImage(0, 0, bitmap);
        bitmap = exact;
    }
    return Platform::Image(bitmap, QSizeF(w, h));
}

Platform::Image SmartPDFPage::thumbnail(QSize size, double screenScale) const {
    const double s = screenScale > 0 ? screenScale : 1.0;
    // The platform's thumbnail of S / s points, drawn at the screen's scale.
    const QSizeF points(size.width() / s, size.height() / s);
    const QImage drawn = renderToFit(size);
    Platform::Image t(points);
    if (!drawn.isNull()) t.addRepresentation(std::make_shared<Platform::ImageRep>(drawn, points));
    const double tDpi = resolution(t);
    if (tDpi != 72.0 * s) std::printf("Thumbnail with unexpected DPI: %g\n", tDpi);
    Platform::Image result(QSizeF(points.width() * s, points.height() * s));
    if (!t.representations().empty()) {
        const auto& rep = t.representations().front();
        result.addRepresentation(std::make_shared<Platform::ImageRep>(
            rep->bitmap(), QSizeF(rep->pixelsWide(), rep->pixelsHigh())));
    }
    const double rDpi = resolution(result);
    if (rDpi != 72.0 * s) std::printf("Thumbnail with wrong DPI: %g\n", rDpi);
    return result;
}

std::vector<Platform::Image> SmartPDFPage::extractImages() const {
    std::vector<Platform::Image> images;
    std::vector<SmartPDF::ExtractedImage> found;  // turned into images once the source is free
    const std::optional<SmartPDF::PDFReadError> error = SmartPDF::forEachImage(
        *this, [&](const SmartPDF::ExtractedImage& image, const QString&) { found.push_back(image); });
    for (const SmartPDF::ExtractedImage& image : found) {
        if (image.kind() == SmartPDF::ExtractedImage::Kind::bitmap) {
            const SmartPDF::RawBitmap& bitmap = image.bitmap();
            const QImage pixels = bitmap.toImage();
            if (pixels.isNull()) continue;
            // 0.24 = 72 / 300: page images are taken to be scans at 300 dpi.
            images.emplace_back(pixels, QSizeF(std::trunc(bitmap.width() * 0.24),
                                               std::trunc(bitmap.height() * 0.24)));
        } else if (auto decoded = Platform::Image::fromData(image.data())) {
            images.push_back(*decoded);
        }
    }
    if (error) std::printf("%s\n", qPrintable(error->description()));
    return images;
}
