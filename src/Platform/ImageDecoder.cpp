/*
 * Turns the bytes of an image file into an upright sRGB bitmap with a size in points. The
 * signature picks the route: JPEG and PNG are first scanned for completeness, JPEG then goes to
 * its own decoder, and the rest go through QImageReader. Resolution is read from the place each
 * format keeps it, and colour conversion comes before turning. The point size is worked out on the
 * stored, unturned axes, so width and height are swapped only at the end.
 */
#include "Platform/ImageDecoder.h"

#include "Platform/ImageColor.h"
#include "Platform/ImageDensity.h"
#include "Platform/ImageJpeg.h"
#include "Platform/ImagePng.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageIOHandler>
#include <QImageReader>

#include <cstring>

namespace Platform::ImageDecoder {

namespace {

// Large scans (A3 at 600 dpi and beyond) stay readable; absurd sizes do not.
constexpr int kAllocationLimitMB = 1024;

// The size is checked first, so data shorter than the signature simply does not match.
bool startsWith(const QByteArray& data, const char* sig, qsizetype len, qsizetype at = 0) {
    return data.size() >= at + len && std::memcmp(data.constData() + at, sig, size_t(len)) == 0;
}

// Qt's image readers give an image without a resolution the process's default one; only a
// resolution that differs from it came from the file.
bool hasOwnDensity(const QImage& image) {
    // Asked once from a throwaway image and kept for later calls.
    static const int defaultDpm = QImage(1, 1, QImage::Format_RGB32).dotsPerMeterX();
    return image.dotsPerMeterX() != defaultDpm || image.dotsPerMeterY() != defaultDpm;
}

// The inverse of transformationOf for 2 to 8; an untransformed image gives 1.
int orientationOf(QImageIOHandler::Transformations t) {
    switch (int(t)) {
    case QImageIOHandler::TransformationMirror: return 2;
    case QImageIOHandler::TransformationRotate180: return 3;
    case QImageIOHandler::TransformationFlip: return 4;
    case QImageIOHandler::TransformationFlipAndRotate90: return 5;
    case QImageIOHandler::TransformationRotate90: return 6;
    case QImageIOHandler::TransformationMirrorAndRotate90: return 7;
    case QImageIOHandler::TransformationRotate270: return 8;
    default: return 1;
    }
}

// EXIF values outside 2 to 8, including 1 and invalid ones, mean no turning.
QImageIOHandler::Transformations transformationOf(int orientation) {
    switch (orientation) {
    case 2: return QImageIOHandler::TransformationMirror;
    case 3: return QImageIOHandler::TransformationRotate180;
    case 4: return QImageIOHandler::TransformationFlip;
    case 5: return QImageIOHandler::TransformationFlipAndRotate90;
    case 6: return QImageIOHandler::TransformationRotate90;
    case 7: return QImageIOHandler::TransformationMirrorAndRotate90;
    case 8: return QImageIOHandler::TransformationRotate270;
    default: return QImageIOHandler::TransformationNone;
    }
}

// The values are bit combinations, and mirroring must come before the quarter turn, since the
// reverse order gives a different picture. Rotate270 has all three bits set: both mirrorings make
// a half turn, and the rotation adds the last 90 degrees.
QImage applyTransformation(const QImage& image, QImageIOHandler::Transformations t) {
    QImage out = image;
    if (t & QImageIOHandler::TransformationMirror) out = out.mirrored(true, false);
    if (t & QImageIOHandler::TransformationFlip) out = out.mirrored(false, true);
    if (t & QImageIOHandler::TransformationRotate90) out = out.transformed(QTransform().rotate(90));
    return out;
}

}  // namespace

// Written so that NaN fails the comparison as well and ends up as 72.
double sensibleDpi(double dpi) {
    return dpi >= 10 && dpi <= 20000 ? dpi : 72.0;
}

ImageKind kindOf(const QByteArray& data) {
    if (startsWith(data, "\xFF\xD8\xFF", 3)) return ImageKind::Jpeg;
    if (startsWith(data, "\x89PNG\r\n\x1a\n", 8)) return ImageKind::Png;
    // The length is passed explicitly because these signatures contain a zero byte, where a string
    // comparison would stop.
    if (startsWith(data, "II*\0", 4) || startsWith(data, "MM\0*", 4)) return ImageKind::Tiff;
    if (startsWith(data, "GIF87a", 6) || startsWith(data, "GIF89a", 6)) return ImageKind::Gif;
    if (startsWith(data, "BM", 2)) return ImageKind::Bmp;
    // Other formats use the RIFF container too, so the form type at byte 8 has to match as well.
    if (startsWith(data, "RIFF", 4) && startsWith(data, "WEBP", 4, 8)) return ImageKind::WebP;
    return ImageKind::Other;
}

std::optional<Decoded> decode(const QByteArray& data) {
    if (data.isEmpty()) return std::nullopt;
    Decoded result;
    result.kind = kindOf(data);

    // Readers that fill in the rest of a cut-off file are not trusted with it: the markers
    // and chunks must run to their end.
    std::optional<ImageJpeg::Info> jpeg;
    std::optional<ImagePng::Info> png;
    if (result.kind == ImageKind::Jpeg) {
        jpeg = ImageJpeg::scan(data);
        if (!jpeg || !jpeg->complete || jpeg->components == 0) return std::nullopt;
    } else if (result.kind == ImageKind::Png) {
        png = ImagePng::scan(data);
        if (!png || !png->complete) return std::nullopt;
    }

    QImage raw;
    QImageIOHandler::Transformations transformation = QImageIOHandler::TransformationNone;
    if (jpeg) {
        raw = ImageJpeg::decode(data, *jpeg);
        transformation = transformationOf(jpeg->orientation);
    } else {
        QBuffer buffer;
        buffer.setData(data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        // The limit is a static setting of QImageReader, so it also applies to other readers in
        // the process.
        reader.setAllocationLimit(kAllocationLimitMB);
        // The pixels must arrive as stored: the turn is applied further down, and a reader that
        // turned them too would do it twice and mix up the axes of the resolution.
        reader.setAutoTransform(false);
        transformation = reader.transformation();
        if (!reader.read(&raw)) return std::nullopt;
    }
    if (raw.isNull() || raw.width() <= 0 || raw.height() <= 0) return std::nullopt;

    double dpiX = 72, dpiY = 72;
    if (jpeg) {
        // Unit 2 counts dots per centimetre: 118 becomes 299.72 dpi. With a unit other than 1 or 2
        // the JPEG header gives no absolute resolution, so the EXIF block is asked.
        if (jpeg->densityUnit == 1 || jpeg->densityUnit == 2) {
            const double scale = jpeg->densityUnit == 2 ? 2.54 : 1.0;
            dpiX = jpeg->densityX * scale;
            dpiY = jpeg->densityY * scale;
        } else if (auto exif = ImageDensity::tiff(jpeg->exifTiff)) {
            dpiX = exif->x, dpiY = exif->y;  // cameras and image editors write it there
        }
    } else if (png) {
        if (png->hasDensity) dpiX = png->dpiX, dpiY = png->dpiY;
    } else if (result.kind == ImageKind::Tiff || result.kind == ImageKind::Bmp) {
        const auto dpi = result.kind == ImageKind::Tiff ? ImageDensity::tiff(data)
                                                        : ImageDensity::bmp(data);
        if (dpi) dpiX = dpi->x, dpiY = dpi->y;
    } else if (hasOwnDensity(raw)) {
        // Dots per metre to dots per inch: 2835 gives about 72.
        dpiX = raw.dotsPerMeterX() * 0.0254;
        dpiY = raw.dotsPerMeterY() * 0.0254;
    }
    // Each axis is judged by itself, so an unusable horizontal value becomes 72 while a good
    // vertical one stays.
    dpiX = sensibleDpi(dpiX);
    dpiY = sensibleDpi(dpiY);

    QImage bitmap = ImageRep::normalizedBitmap(raw);
    // A colour JPEG's ICC profile is in its own APP2 chunks (CMYK ones are converted already).
    if (jpeg && jpeg->components == 3 && !jpeg->iccProfile.isEmpty() && !bitmap.isNull())
        bitmap = ImageColor::rgbToSrgb(bitmap, jpeg->iccProfile);
    if (bitmap.isNull()) return std::nullopt;

    result.orientation = orientationOf(transformation);
    // 3000 by 2000 pixels at 300 dpi make 720 by 480 points. dpiX belongs to the stored columns,
    // so this has to use the raw dimensions.
    double w = raw.width() * 72.0 / dpiX, h = raw.height() * 72.0 / dpiY;
    if (transformation != QImageIOHandler::TransformationNone) {
        bitmap = applyTransformation(bitmap, transformation);
        if (bitmap.isNull()) return std::nullopt;
        // The Rotate90 bit is also part of Rotate270 and of both mirrored quarter turns, so this
        // covers orientations 5 to 8. The example above becomes 480 by 720.
        if (transformation & QImageIOHandler::TransformationRotate90) std::swap(w, h);
    }
    result.bitmap = bitmap;
    result.pointSize = QSizeF(w, h);
    return result;
}

}  // namespace Platform::ImageDecoder
