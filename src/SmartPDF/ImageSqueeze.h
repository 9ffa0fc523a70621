#pragma once

#include "Platform/Image.h"
#include "SmartPDF/SmartImageMeta.h"
#include "SmartPDF/SmartPDFSqueezeMode.h"

#include <QByteArray>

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
SmartImageMeta squeeze(const Platform::Image& image, const SmartPDFSqueezeModePtr& mode);
SmartImageMeta squeeze(const Platform::Image& image, const SmartPDFSqueezeModePtr& mode,
                       const SqueezeEncoders& encoders);
