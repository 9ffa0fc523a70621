#pragma once

#include "Platform/Image.h"
#include "SmartPDF/SmartImageMeta.h"
#include "SmartPDF/SmartPDFSqueezeMode.h"

#include <QByteArray>
#include <QSize>

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>

// The encoders a squeeze uses; tests put failing or fixed-size ones in their place.
struct SqueezeEncoders {
    std::function<std::optional<QByteArray>(const Platform::Image&)> png;
    std::function<std::optional<QByteArray>(const Platform::Image&, double factor)> jpeg;

    // pngData and jpegData.
    static SqueezeEncoders standard();
};

// Brings the image down to the mode's dpi when it is finer, encodes it as PNG and as JPEG at
// the mode's quality and keeps the smaller (PNG on a tie), decoded again. Without a mode, or
// when an encoder fails, the (resampled) image with count SmartImageMeta::noCount and kind
// undefined. Prints the sizes and the result.
//
// With the standard PNG encoder the PNG is made on another thread while the JPEG is made on this
// one, when a core is idle. With a `limit`, encodings larger than it are of no use to the
// caller (what the image would replace costs less): the JPEG is made first, the PNG stops once
// it is larger than the limit or the JPEG (printed as "Size png > " and the bound), and a
// choice beyond the limit is not decoded (its count tells the caller).
SmartImageMeta squeeze(const Platform::Image& image, const SmartPDFSqueezeModePtr& mode);
SmartImageMeta squeeze(const Platform::Image& image, const SmartPDFSqueezeModePtr& mode,
                       std::int64_t limit);
SmartImageMeta squeeze(const Platform::Image& image, const SmartPDFSqueezeModePtr& mode,
                       const SqueezeEncoders& encoders,
                       std::int64_t limit = SmartImageMeta::noCount);

// No encoding the squeeze makes of a bitmap of `pixels` is smaller than this many bytes.
std::int64_t smallestSqueeze(QSize pixels);
