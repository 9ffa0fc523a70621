#pragma once

#include <QByteArray>
#include <QImage>

namespace fixtures {

// Image files made in memory, for decoder and squeeze tests.

// `image` written by Qt's writer for `format` ("png", "jpg", "tiff", "bmp", "webp"), with its
// dots per metre as the file's resolution where the format stores one.
QByteArray qtEncoded(const QImage& image, const char* format, int quality = 95);

// A 1 x 1 GIF whose only pixel is red.
QByteArray redPixelGif();

// A JPEG with a marker segment (`marker` 0xE1 for EXIF, 0xE2 for ICC...) inserted right after
// the start-of-image marker.
QByteArray withJpegSegment(const QByteArray& jpeg, int marker, const QByteArray& body);
// The body of an EXIF APP1 segment holding only the orientation tag, and with `dpi` > 0 also
// XResolution, YResolution and ResolutionUnit (inches).
QByteArray exifOrientationSegment(int orientation, int dpi = 0);
// The JPEG without its JFIF APP0 segment.
QByteArray withoutJfif(const QByteArray& jpeg);
// The body of an APP2 segment carrying a whole ICC profile in one chunk.
QByteArray iccSegment(const QByteArray& profile);

// A four-component Adobe JPEG of `width` x `height` pixels, every pixel the (inverted, as
// Adobe files store them: 255 is no ink) samples c, m, y, k.
QByteArray cmykJpeg(int width, int height, int c, int m, int y, int k);

}  // namespace fixtures
