#pragma once

#include "Platform/Image.h"

// The image turned by quarter turns for text recognition: (degrees % 360) / 90 quarter turns,
// clockwise for positive ones. The result is as many points as its bitmap has pixels; the image
// unchanged when it is not turned or has no bitmap.
Platform::Image rotated(const Platform::Image& image, int degrees);
