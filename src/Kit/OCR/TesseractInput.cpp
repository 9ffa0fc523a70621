/*
 * Turns a page image into the pixels, scale and resolution handed to Tesseract. The size is
 * settled first, from the resolution and the size limits; the pixel form follows from it, since a
 * bitonal image stays bitonal only when it is not resampled. The scales are taken last, from the
 * image really made, so that boxes found in it can be divided back into page pixels.
 */
#include "Kit/OCR/TesseractInput.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// Resolutions this close to the reading one are read as they are.
constexpr double kTolerance = 0.05;

// The 8-bit grey form of an RGB32 image whose pixels are all grey; null otherwise. Pages of
// grey scans are rendered in colour: read as grey they give the same text from a quarter of
// the bytes.
QImage greyOf(const QImage& rgb) {
    // A null image, when no buffer could be made or at the first pixel with unequal channels,
    // sends the caller on to RGBA.
    QImage grey(rgb.size(), QImage::Format_Grayscale8);
    if (grey.isNull()) return {};
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* out = grey.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb p = in[x];
            const int g = qGreen(p);
            if (qRed(p) != g || qBlue(p) != g) return {};
            out[x] = uchar(g);
        }
    }
    return grey;
}

QImage flattened(const QImage& image) {
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    painter.end();
    return flat;
}

// Both colours must be opaque: an image with a transparent one has to be flattened onto white
// first.
bool isBitonal(const QImage& image) {
    if (image.format() != QImage::Format_Mono && image.format() != QImage::Format_MonoLSB)
        return false;
    const QList<QRgb> colors = image.colorTable();
    return colors.size() == 2 && qAlpha(colors[0]) == 255 && qAlpha(colors[1]) == 255;
}

}  // namespace

TesseractInput TesseractInput::of(const QImage& page, double dpi, double readingDpi) {
    TesseractInput input;
    // Leaves before the divisions by the width and height below.
    if (page.isNull()) return input;
    const double w = page.width(), h = page.height();
    const bool known = dpi > 0 && dpi != 72 && std::isfinite(dpi);
    double factor = 1.0;
    // At 290 dpi the ratio to 300 is 1.034, so the page is read as it is; at 200 dpi the factor is
    // 1.5.
    if (known && readingDpi > 0 && std::abs(readingDpi / dpi - 1.0) > kTolerance)
        factor = readingDpi / dpi;
    // The limits hold for pages of unknown resolution too: 20000 x 1000 gets the factor 0.8 and
    // becomes 16000 x 800.
    factor = std::min({factor, kMaxSide / w, kMaxSide / h, std::sqrt(kMaxPixels / (w * h))});
    // A very thin page could round to no pixels: a height of 1 at factor 0.4 stays 1.
    const int tw = std::max(1, int(std::lround(w * factor)));
    const int th = std::max(1, int(std::lround(h * factor)));
    const bool resample = tw != page.width() || th != page.height();

    if (!resample && isBitonal(page)) {
        QImage mono = page.convertToFormat(QImage::Format_Mono);
        const QList<QRgb> colors = mono.colorTable();
        // Bit 1 must be the lighter colour. With white at index 0 and black at 1 the bits are
        // flipped.
        if (qGray(colors[1]) < qGray(colors[0])) mono.invertPixels();
        input.image = mono;
        input.bytesPerPixel = 0;
    } else {
        QImage source = page;
        // Flattening gives RGB32, so a grey image with alpha is recognised as grey only by greyOf
        // below.
        if (source.hasAlphaChannel()) source = flattened(source);
        const bool grey = source.format() == QImage::Format_Grayscale8 ||
                          source.format() == QImage::Format_Grayscale16 ||
                          (source.format() == QImage::Format_Indexed8 && source.isGrayscale()) ||
                          (isBitonal(source) && source.isGrayscale());
        if (resample) {
            // Smooth scaling works on 32-bit pixels; bitonal and indexed ones become grey or
            // colour on the way.
            if (source.format() != QImage::Format_RGB32 &&
                source.format() != QImage::Format_Grayscale8)
                source =
                    source.convertToFormat(grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
            source = source.scaled(tw, th, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        if (grey) {
            input.image = source.convertToFormat(QImage::Format_Grayscale8);
            input.bytesPerPixel = 1;
        } else {
            // greyOf reads each line as QRgb values, which needs 32-bit pixels.
            if (source.format() != QImage::Format_RGB32)
                source = source.convertToFormat(QImage::Format_RGB32);
            QImage g = greyOf(source);
            if (!g.isNull()) {
                input.image = g;
                input.bytesPerPixel = 1;
            } else {
                input.image = source.convertToFormat(QImage::Format_RGBA8888);
                input.bytesPerPixel = 4;
            }
        }
    }
    // Rounding can part the two scales: 1654 x 2339 at 1.5 becomes 2481 x 3509, so scaleY is
    // slightly above 1.5.
    input.scaleX = input.image.width() / w;
    input.scaleY = input.image.height() / h;
    input.dpi = known ? dpi * input.scaleX : 0;
    return input;
}
