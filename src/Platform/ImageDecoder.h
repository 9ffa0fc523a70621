#pragma once

#include "Platform/ImageRep.h"

#include <QByteArray>
#include <QImage>
#include <QSizeF>

#include <optional>

namespace Platform::ImageDecoder {

struct Decoded {
    QImage bitmap;     // normalised, sRGB, turned upright
    QSizeF pointSize;  // from the file's resolution, 72 dpi when it has none
    ImageKind kind = ImageKind::None;
    int orientation = 1;  // the EXIF orientation that was applied
};

// The file format of `data` by its signature.
ImageKind kindOf(const QByteArray& data);

// Decodes a whole image file; none for data that is not an image, or is cut short or corrupt
// in a way the reader notices.
std::optional<Decoded> decode(const QByteArray& data);

// A resolution read from a file, or 72 when it is absent or can't be meant (below 10 or above
// 20000 dots per inch).
double sensibleDpi(double dpi);

}  // namespace Platform::ImageDecoder
