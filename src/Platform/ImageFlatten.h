#pragma once

#include <QImage>

namespace Platform {

// The image laid on white, as an opaque RGB32 bitmap; an image without alpha as it is.
// A null image when the bitmap cannot be made.
QImage onWhite(const QImage& image);

}  // namespace Platform
