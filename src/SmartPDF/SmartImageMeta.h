#pragma once

#include "Platform/Image.h"

#include <QByteArray>

#include <cstdint>
#include <limits>
#include <string>

// The kind of encoding a squeeze chose. Only undefined, png and jpg are ever produced.
enum class SmartImageMetaMode { undefined, png, jpg, jpg2000, tiff };

const char* name(SmartImageMetaMode mode);

// The result of a squeeze: the squeezed image, the byte count of the chosen encoding (the
// largest integer when none was chosen) and its kind.
struct SmartImageMeta {
    static constexpr std::int64_t noCount = std::numeric_limits<std::int64_t>::max();

    Platform::Image image;
    std::int64_t count = noCount;
    SmartImageMetaMode mode = SmartImageMetaMode::undefined;

    // "SmartImageMeta(image: ..., count: ..., mode: ...)".
    std::string description() const;
};
