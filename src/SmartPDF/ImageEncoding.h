#pragma once

#include "Platform/Image.h"

#include <QByteArray>

#include <optional>

// A PNG file of the image's pixels (its first representation) with the image's resolution;
// none when the image has no bitmap or the encoder fails.
std::optional<QByteArray> pngData(const Platform::Image& image);

// A baseline JPEG file of the image's pixels at quality `factor` x 100 (clamped to 1...100),
// transparent areas painted white. A factor outside (0, 1] is reported and encoded anyway.
// None when the image has no bitmap or the encoder fails.
std::optional<QByteArray> jpegData(const Platform::Image& image, double factor);
