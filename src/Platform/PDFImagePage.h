#pragma once

#include "Platform/PDFPageContent.h"

#include <QByteArray>
#include <QImage>
#include <QSizeF>

#include <optional>

namespace Platform {

// A one-page PDF built in memory whose page shows one image over its whole media box, the
// media box being the image's size in points. None for an empty size or an image that cannot
// be embedded.
//
// JPEG bytes are embedded as they are (DCTDecode); a bitmap is embedded Flate-compressed,
// grey as DeviceGray, colour as DeviceRGB, alpha as a soft mask.
std::optional<PDFPageContent> jpegImagePage(const QByteArray& jpeg, QSizeF pointSize);
std::optional<PDFPageContent> bitmapImagePage(const QImage& bitmap, QSizeF pointSize);
// PNG bytes whose compressed pixels PDF can take as they are (not interlaced, grey, RGB or
// palette, no transparency) are embedded without decoding: their zlib data with the PNG
// predictor. None for other PNGs; they go through bitmapImagePage().
std::optional<PDFPageContent> pngImagePage(const QByteArray& png, QSizeF pointSize);

}  // namespace Platform
