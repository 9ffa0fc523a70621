/*
 * Converts bitmaps to sRGB one row at a time: each row is packed into bytes, passed through a
 * ColorTransform and written out as 32-bit pixels. The two functions differ when the profile is
 * unusable: RGB input comes back as it was, while CMYK falls back to the ink formula, since its
 * samples cannot be shown unconverted.
 */
#include "Platform/ImageColor.h"

#include "Platform/ColorTransform.h"

#include <QColorSpace>

#include <vector>

namespace Platform::ImageColor {

QImage rgbToSrgb(const QImage& rgb, const QByteArray& profile) {
    auto transform = ColorTransform::fromIccProfile(profile);
    if (!transform || transform->space() != ColorTransform::Space::rgb) return rgb;
    // The result keeps the source format, so the alpha copied below keeps its meaning.
    QImage result(rgb.size(), rgb.format());
    if (result.isNull()) return rgb;
    const int w = rgb.width();
    std::vector<unsigned char> in(size_t(w) * 3), out(size_t(w) * 3);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            in[size_t(x) * 3] = uchar(qRed(src[x]));
            in[size_t(x) * 3 + 1] = uchar(qGreen(src[x]));
            in[size_t(x) * 3 + 2] = uchar(qBlue(src[x]));
        }
        transform->toSRGB(in.data(), w, out.data());
        auto* dst = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < w; ++x)
            dst[x] = qRgba(out[size_t(x) * 3], out[size_t(x) * 3 + 1], out[size_t(x) * 3 + 2],
                           qAlpha(src[x]));
    }
    // A new QImage starts with a default resolution, so the source's is carried over.
    result.setDotsPerMeterX(rgb.dotsPerMeterX());
    result.setDotsPerMeterY(rgb.dotsPerMeterY());
    return result;
}

QImage cmykToSrgb(const uchar* cmyk, int width, int height, qsizetype bytesPerLine,
                  bool inverted, const QByteArray& profile) {
    QImage result(width, height, QImage::Format_RGB32);
    if (result.isNull()) return result;
    auto transform = ColorTransform::fromIccProfile(profile);
    // From here on the transform is non-null and takes four components, as the row buffer assumes.
    if (!transform || transform->space() != ColorTransform::Space::cmyk)
        transform = ColorTransform::deviceCMYK();
    std::vector<unsigned char> in(size_t(width) * 4), out(size_t(width) * 3);
    for (int y = 0; y < height; ++y) {
        // Rows may be padded: bytesPerLine sets the step, but only width * 4 bytes of each are
        // read.
        const uchar* src = cmyk + y * bytesPerLine;
        // The transform expects 0 for no ink, so an inverted 255 becomes 0 and an inverted 55
        // becomes 200.
        for (size_t i = 0; i < in.size(); ++i) in[i] = inverted ? uchar(255 - src[i]) : src[i];
        transform->toSRGB(in.data(), width, out.data());
        auto* dst = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < width; ++x)
            dst[x] = qRgb(out[size_t(x) * 3], out[size_t(x) * 3 + 1], out[size_t(x) * 3 + 2]);
    }
    return result;
}

}  // namespace Platform::ImageColor
