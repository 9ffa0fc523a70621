#pragma once

#include "Platform/Image.h"

#include <QByteArray>

#include <atomic>
#include <cstdint>
#include <optional>

// A PNG file of the image's pixels (its first representation) with the image's resolution;
// none when the image has no bitmap or the encoder fails.
std::optional<QByteArray> pngData(const Platform::Image& image);
// The same, stopping (none, `*stopped` set) once the file grows beyond `limit` bytes; the
// limit is read again as the file grows.
std::optional<QByteArray> pngData(const Platform::Image& image,
                                  const std::atomic<std::int64_t>& limit, bool* stopped);

// A baseline JPEG file of the image's pixels at quality `factor` x 100 (clamped to 1...100),
// transparent areas painted white. A factor outside (0, 1] is reported and encoded anyway.
// None when the image has no bitmap or the encoder fails.
std::optional<QByteArray> jpegData(const Platform::Image& image, double factor);
