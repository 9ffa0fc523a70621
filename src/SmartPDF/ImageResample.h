#pragma once

#include "Platform/Image.h"

// The resolution of an image in dots per inch: the first representation's pixel width x 72 /
// its width in points; 72 for an image without representations.
double resolution(const Platform::Image& image);

// The image brought to `dpi` dots per inch at the same size in points, scaled with area
// averaging (bilinear when enlarging); transparent areas become white. Falls back to drawing
// the image's best representation, and then to the image itself, printing why.
Platform::Image resample(const Platform::Image& image, int dpi);
