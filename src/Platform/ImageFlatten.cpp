/*
 * Flattens an image onto a white background and returns an RGB32 bitmap; an image without an alpha
 * channel comes back as it is, in its own format.
 */
#include "Platform/ImageFlatten.h"

namespace Platform {

QImage onWhite(const QImage& image) {
    if (!image.hasAlphaChannel()) return image;
    const QImage pre = image.format() == QImage::Format_ARGB32_Premultiplied
                           ? image
                           : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage out(pre.size(), QImage::Format_RGB32);
    if (out.isNull()) return out;
    // Premultiplied: white shows through by what the alpha leaves uncovered.
    for (int y = 0; y < pre.height(); ++y) {
        const auto* s = reinterpret_cast<const QRgb*>(pre.constScanLine(y));
        auto* t = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < pre.width(); ++x) {
            // A premultiplied channel does not exceed its alpha, so the sum stays within 255. Red
            // at alpha 128 is stored as (128, 0, 0) and becomes (255, 127, 127).
            const int white = 255 - qAlpha(s[x]);
            t[x] = qRgb(qRed(s[x]) + white, qGreen(s[x]) + white, qBlue(s[x]) + white);
        }
    }
    return out;
}

}  // namespace Platform
