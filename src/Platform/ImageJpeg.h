#pragma once

#include <QByteArray>
#include <QImage>

#include <optional>

namespace Platform::ImageJpeg {

// What the markers of a JPEG file tell before its pixels are decoded.
struct Info {
    bool complete = false;      // an end-of-image marker follows the last scan
    int components = 0;         // of the frame: 1 grey, 3 colour, 4 CMYK/YCCK
    bool adobe = false;         // an Adobe APP14 marker: CMYK samples are stored inverted
    int densityUnit = 0;        // JFIF: 0 aspect ratio only, 1 per inch, 2 per centimetre
    int densityX = 0, densityY = 0;
    QByteArray iccProfile;      // the APP2 ICC chunks joined in order
    int orientation = 1;        // EXIF orientation 1..8 (1 when absent)
    QByteArray exifTiff;        // the TIFF structure of the EXIF block (resolution tags)
};

// Walks the markers of `data`; none when it isn't a JPEG.
std::optional<Info> scan(const QByteArray& data);

// Decodes the JPEG as it is stored (not yet turned by its orientation): one component as
// Grayscale8, three as RGB32, four (CMYK, YCCK) converted to sRGB RGB32. Damaged entropy data
// decodes as far as it goes; a null image when the decoder gives up.
QImage decode(const QByteArray& data, const Info& info);

// Baseline JPEG of `bitmap` (Grayscale8 as one component, RGB32 with 4:2:0 chroma
// subsampling, ARGB32 painted on white first) at `quality` 1..100, with `dpi` written as the
// JFIF density. Empty when the encoder fails.
QByteArray encode(const QImage& bitmap, int quality, double dpi);

}  // namespace Platform::ImageJpeg
