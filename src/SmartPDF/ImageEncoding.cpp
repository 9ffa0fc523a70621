/*
 * Turns an image's bitmap into PNG or JPEG bytes that carry the image's resolution. Each function
 * takes the bitmap, encodes it at fileDpi() and returns none for a null bitmap or an empty encoder
 * result, so a caller never receives an empty array. The JPEG path also maps its factor to a whole
 * quality from 1 to 100.
 */
#include "SmartPDF/ImageEncoding.h"

#include "Platform/ImageJpeg.h"
#include "Platform/ImagePng.h"
#include "SmartPDF/ImageResample.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

// The shortest decimal text that reads back to the same number.
std::string shortest(double value) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

// The resolution written into the file, rounded the way the file formats store it.
double fileDpi(const Platform::Image& image) {
    const double dpi = resolution(image);
    // A representation 0 points wide makes resolution() divide by zero, giving infinity or NaN;
    // these become 72.
    return std::isfinite(dpi) && dpi > 0 ? dpi : 72.0;
}

}  // namespace

std::optional<QByteArray> pngData(const Platform::Image& image) {
    const QImage bitmap = image.bitmap();
    if (bitmap.isNull()) return std::nullopt;
    QByteArray png = Platform::ImagePng::encode(bitmap, fileDpi(image));
    if (png.isEmpty()) return std::nullopt;
    return png;
}

std::optional<QByteArray> pngData(const Platform::Image& image,
                                  const std::atomic<std::int64_t>& limit, bool* stopped) {
    const QImage bitmap = image.bitmap();
    if (bitmap.isNull()) return std::nullopt;
    QByteArray png = Platform::ImagePng::encode(bitmap, fileDpi(image), limit, stopped);
    if (png.isEmpty()) return std::nullopt;
    return png;
}

std::optional<QByteArray> jpegData(const Platform::Image& image, double factor) {
    // Written as !(factor > 0) so that NaN, which fails every ordered comparison, is reported too.
    if (!(factor > 0) || factor > 1) {
        const std::string line =
            "Only values between >0 and <=1 allowed, received " + shortest(factor) + "\n";
        std::fputs(line.c_str(), stdout);
        std::fflush(stdout);
    }
    const QImage bitmap = image.bitmap();
    if (bitmap.isNull()) return std::nullopt;
    const double q = std::round(factor * 100.0);
    // The range is checked before the cast, since converting a double outside int's range is
    // undefined: 0.004 rounds to 0 and gives 1, 1.5 gives 150 and then 100.
    const int quality = q >= 1 ? (q <= 100 ? int(q) : 100) : 1;  // NaN counts as the lowest
    QByteArray jpeg = Platform::ImageJpeg::encode(bitmap, quality, fileDpi(image));
    if (jpeg.isEmpty()) return std::nullopt;
    return jpeg;
}
