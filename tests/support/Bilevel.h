#pragma once

#include <QByteArray>

namespace fixtures {

// A packed 1-bit test pattern, rows of (width + 7) / 8 bytes, 0 black: a frame, a diagonal
// and a few dots; unused bits at the end of a row are 1.
QByteArray bilevelPattern(int width, int height);

// The pattern as an embedded JBIG2 stream (page information, one immediate generic region
// coded with MMR, end of page), as a PDF holds it.
QByteArray jbig2Embedded(const QByteArray& rows, int width, int height);

}  // namespace fixtures
