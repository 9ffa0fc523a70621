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
};

// Walks the markers of `data`; none when it isn't a JPEG.
std::optional<Info> scan(const QByteArray& data);

// Decodes a four-component JPEG to an sRGB RGB32 bitmap (not yet turned by any orientation).
QImage decodeCmyk(const QByteArray& data, const Info& info);

// Baseline JPEG of `bitmap` (Grayscale8 as one component, RGB32 with 4:2:0 chroma
// subsampling, ARGB32 painted on white first) at `quality` 1..100, with `dpi` written as the
// JFIF density. Empty when the encoder fails.
QByteArray encode(const QImage& bitmap, int quality, double dpi);

}  // namespace Platform::ImageJpeg
