#include "Platform/ImageRep.h"

#include <QColorSpace>
#include <cstring>
#include <vector>

#include "Platform/ColorTransform.h"
#include "Platform/ImageColor.h"
#include "Platform/ImageDecoder.h"
#include "Platform/ImageJpeg.h"

namespace Platform {

namespace {

bool allOpaque(const QImage& argb) {
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(line[x]) != 255) return false;
    }
    return true;
}

// A bitmap of colour-table indices whose table is all grey, as Grayscale8. Made here because
// Qt converts these formats through a 32-bit image of the same size: four bytes per pixel on
// the way to one, which for the bilevel page images of large scans is gigabytes.
QImage greyOfIndexed(const QImage& bitmap) {
    QImage grey(bitmap.size(), QImage::Format_Grayscale8);
    if (grey.isNull()) return {};
    uchar level[256] = {};  // indices past the table are black
    const QList<QRgb> table = bitmap.colorTable();
    for (qsizetype i = 0; i < table.size() && i < 256; ++i) level[i] = uchar(qRed(table[i]));
    const int width = bitmap.width();
    const QImage::Format format = bitmap.format();
    // Bilevel rows a byte at a time: the eight grey pixels of each byte value.
    uchar eight[256][8];
    for (int v = 0; v < 256; ++v)
        for (int bit = 0; bit < 8; ++bit)
            eight[v][bit] = level[(v >> (format == QImage::Format_Mono ? 7 - bit : bit)) & 1];
    for (int y = 0; y < bitmap.height(); ++y) {
        const uchar* in = bitmap.constScanLine(y);
        uchar* out = grey.scanLine(y);
        if (format == QImage::Format_Indexed8) {
            for (int x = 0; x < width; ++x) out[x] = level[in[x]];
            continue;
        }
        const int whole = width / 8;
        for (int b = 0; b < whole; ++b) std::memcpy(out + 8 * b, eight[in[b]], 8);
        if (const int rest = width - 8 * whole)
            std::memcpy(out + 8 * whole, eight[in[whole]], rest);
    }
    grey.setDotsPerMeterX(bitmap.dotsPerMeterX());
    grey.setDotsPerMeterY(bitmap.dotsPerMeterY());
    grey.setColorSpace(bitmap.colorSpace());
    return grey;
}

QImage normalizedFormat(const QImage& bitmap) {
    switch (bitmap.format()) {
        case QImage::Format_Grayscale8:
        case QImage::Format_RGB32:
            return bitmap;
        case QImage::Format_Grayscale16:
            return bitmap.convertToFormat(QImage::Format_Grayscale8);
        case QImage::Format_Mono:
        case QImage::Format_MonoLSB:
        case QImage::Format_Indexed8:
            if (!bitmap.hasAlphaChannel() && bitmap.allGray()) return greyOfIndexed(bitmap);
            break;
        default:
            break;
    }
    if (!bitmap.hasAlphaChannel()) return bitmap.convertToFormat(QImage::Format_RGB32);
    QImage argb = bitmap.format() == QImage::Format_ARGB32
                      ? bitmap
                      : bitmap.convertToFormat(QImage::Format_ARGB32);
    // Screenshots and many PNGs carry an alpha channel that is opaque everywhere.
    if (allOpaque(argb)) return argb.convertToFormat(QImage::Format_RGB32);
    return argb;
}

bool needsConversion(const QColorSpace& space) {
    return space.isValid() && space != QColorSpace(QColorSpace::SRgb);
}

}  // namespace

QImage ImageRep::normalizedBitmap(const QImage& bitmap) {
    if (bitmap.isNull()) return {};
    QImage result = normalizedFormat(bitmap);
    if (result.isNull()) return {};
    const QColorSpace space = bitmap.colorSpace();
    if (needsConversion(space) && result.format() != QImage::Format_Grayscale8)
        result = ImageColor::rgbToSrgb(result, space.iccProfile());
    return result;
}

ImageRep::ImageRep(const QImage& bitmap, QSizeF pointSize)
    : ImageRep(bitmap, pointSize, QByteArray(), ImageKind::None, 1) {}

ImageRep::ImageRep(const QImage& bitmap, QSizeF pointSize, QByteArray encoded, ImageKind kind,
                   int orientation)
    : m_pointSize(pointSize),
      m_encoded(std::move(encoded)),
      m_kind(kind),
      m_orientation(orientation),
      m_bitmap(normalizedBitmap(bitmap)),
      m_decoded(true) {
    m_pixels = m_bitmap.size();
}

std::shared_ptr<ImageRep> ImageRep::encoded(QByteArray encoded, ImageKind kind, QSize pixels,
                                            QSizeF pointSize) {
    std::shared_ptr<ImageRep> rep(new ImageRep());
    rep->m_pixels = pixels;
    rep->m_pointSize = pointSize;
    rep->m_encoded = std::move(encoded);
    rep->m_kind = kind;
    // The orientation is known from the markers without decoding.
    if (kind == ImageKind::Jpeg)
        if (auto info = ImageJpeg::scan(rep->m_encoded)) rep->m_orientation = info->orientation;
    return rep;
}

std::shared_ptr<ImageRep> ImageRep::fromSamples(const uchar* samples, int width, int height,
                                                qsizetype bytesPerLine,
                                                const ColorTransform* transform, QSizeF pointSize) {
    if (!samples || !transform || width <= 0 || height <= 0) return nullptr;
    const bool grey = transform->space() == ColorTransform::Space::gray;
    QImage bitmap(width, height, grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    if (bitmap.isNull()) return nullptr;
    std::vector<uchar> rgb(size_t(width) * 3);
    for (int y = 0; y < height; ++y) {
        transform->toSRGB(samples + y * bytesPerLine, width, rgb.data());
        uchar* line = bitmap.scanLine(y);
        for (int x = 0; x < width; ++x) {
            const uchar* p = rgb.data() + size_t(x) * 3;
            if (grey)
                line[x] = p[1];  // grey maps to equal sRGB channels
            else
                reinterpret_cast<QRgb*>(line)[x] = qRgb(p[0], p[1], p[2]);
        }
    }
    return std::make_shared<ImageRep>(bitmap, pointSize);
}

QImage ImageRep::bitmap() const {
    std::lock_guard guard(m_lock);
    if (!m_decoded) {
        m_decoded = true;
        if (auto decoded = ImageDecoder::decode(m_encoded)) {
            // Bytes that decode to another size than the one promised are not this image.
            if (decoded->bitmap.size() == m_pixels) m_bitmap = decoded->bitmap;
        }
    }
    return m_bitmap;
}

}  // namespace Platform
