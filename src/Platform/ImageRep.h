#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QSizeF>

#include <memory>
#include <mutex>

namespace Platform {

class ColorTransform;

// The file format that encoded bytes of a representation are in.
enum class ImageKind { None, Jpeg, Png, Tiff, Gif, Bmp, WebP, Other };

// One representation of an image: a bitmap of a pixel size shown at a size in points.
//
// A representation holds either a bitmap, or the encoded bytes of an image file that are
// decoded when the bitmap is first needed. A representation made by decoding a file keeps the
// file's bytes and their kind, so that a JPEG can be embedded as it is.
//
// Bitmaps are normalised to three formats: Grayscale8 (grey), RGB32 (opaque colour) and
// ARGB32 (colour with alpha), all sRGB.
class ImageRep {
public:
    // A bitmap representation; the bitmap is normalised and converted to sRGB (see
    // normalizedBitmap). A null bitmap gives a representation of 0 x 0 pixels.
    ImageRep(const QImage& bitmap, QSizeF pointSize);
    // A bitmap representation that also keeps the encoded bytes it was decoded from;
    // `orientation` is the EXIF orientation (1..8) already applied to the bitmap.
    ImageRep(const QImage& bitmap, QSizeF pointSize, QByteArray encoded, ImageKind kind,
             int orientation = 1);
    // A bitmap from 8-bit samples of another colour space (grey, RGB, CMYK, Lab, or an ICC
    // profile's), `bytesPerLine` apart, converted to sRGB by `transform`; grey stays grey.
    // Null when the transform or the samples are missing.
    static std::shared_ptr<ImageRep> fromSamples(const uchar* samples, int width, int height,
                                                 qsizetype bytesPerLine,
                                                 const ColorTransform* transform,
                                                 QSizeF pointSize);
    // Encoded bytes of a known pixel size (as shown, after any EXIF orientation), decoded when
    // the bitmap is first needed.
    static std::shared_ptr<ImageRep> encoded(QByteArray encoded, ImageKind kind, QSize pixels,
                                             QSizeF pointSize);

    int pixelsWide() const { return m_pixels.width(); }
    int pixelsHigh() const { return m_pixels.height(); }
    QSizeF size() const { return m_pointSize; }

    // The bitmap in one of the three formats; decodes the bytes on first use (thread-safe);
    // a null image when they can't be decoded.
    QImage bitmap() const;

    // The bytes this representation was decoded from; empty for bitmaps made in memory.
    const QByteArray& encodedData() const { return m_encoded; }
    ImageKind encodedKind() const { return m_kind; }
    // EXIF orientation of the encoded bytes (1 when upright or unknown).
    int orientation() const { return m_orientation; }
    // The encoded bytes show the bitmap as they are: a JPEG that needs no turning.
    bool isUprightJpeg() const { return m_kind == ImageKind::Jpeg && m_orientation == 1; }

    // `bitmap` in Grayscale8, RGB32 or ARGB32, converted to sRGB when it carries another
    // colour space.
    static QImage normalizedBitmap(const QImage& bitmap);

private:
    ImageRep() = default;

    QSize m_pixels;
    QSizeF m_pointSize;
    QByteArray m_encoded;
    ImageKind m_kind = ImageKind::None;
    int m_orientation = 1;

    mutable std::mutex m_lock;
    mutable QImage m_bitmap;
    mutable bool m_decoded = false;
};

}  // namespace Platform
