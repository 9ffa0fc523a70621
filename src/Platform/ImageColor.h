#pragma once

#include <QByteArray>
#include <QImage>

namespace Platform::ImageColor {

// Colour conversions of whole bitmaps to sRGB, over ColorTransform (lcms2).

// `rgb` (RGB32 or ARGB32, alpha kept) from the RGB colour space of the ICC `profile` to sRGB.
// The image unchanged when the profile is not an RGB profile lcms2 can read.
QImage rgbToSrgb(const QImage& rgb, const QByteArray& profile);

// CMYK samples (4 bytes a pixel; `inverted` for Adobe-style JPEGs, where 255 means no ink) as
// an RGB32 sRGB bitmap. Through the ICC `profile` when it is a CMYK profile lcms2 reads;
// otherwise through the plain complement formula.
QImage cmykToSrgb(const uchar* cmyk, int width, int height, qsizetype bytesPerLine,
                  bool inverted, const QByteArray& profile);

}  // namespace Platform::ImageColor
