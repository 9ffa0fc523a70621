#pragma once

namespace Platform {

// A baseline JPEG of 8-bit pixels (grey: one byte a pixel; otherwise B, G, R, X bytes as Qt's
// RGB32 holds them, 4:2:0 chroma) at `quality` 1..100 with `dpi` as the JFIF density, its
// Huffman tables made for the image: smaller than the standard tables, most of all on plain
// areas, at the cost of a second pass over the coefficients. `*out` is malloc'ed (free() it);
// false on failure.
bool compressJpeg(const unsigned char* pixels, int width, int height, int stride, bool grey,
                  int quality, int dpi, unsigned char** out, unsigned long* size);

}  // namespace Platform
