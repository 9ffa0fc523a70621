#pragma once

#include <QByteArray>

namespace fixtures {

// A small JPEG made by libturbojpeg: `components` 1 (grey), 3 (RGB) or 4 (CMYK), every pixel
// the given samples (the first `components` of them), at quality 95 without subsampling.
QByteArray jpegData(int width, int height, int components,
                    const unsigned char (&samples)[4] = {0, 0, 0, 0});

}  // namespace fixtures
