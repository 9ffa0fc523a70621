#include "SmartPDF/ImageSqueeze.h"

#include "Platform/ImageDecoder.h"
#include "SmartPDF/ImageEncoding.h"
#include "SmartPDF/ImageResample.h"

#include <cstdio>
#include <string>

namespace {

void printLine(const std::string& line) {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

SmartImageMeta finished(SmartImageMeta result) {
    printLine("Result " + result.description());
    return result;
}

// The chosen bytes as the squeezed image, at the size in points of the image they encode; the
// representation keeps the bytes so that a JPEG can be embedded as it is.
std::optional<Platform::Image> decoded(const QByteArray& bytes, QSizeF pointSize) {
    auto file = Platform::ImageDecoder::decode(bytes);
    if (!file) return std::nullopt;
    auto rep = std::make_shared<const Platform::ImageRep>(file->bitmap, pointSize, bytes,
                                                          file->kind, file->orientation);
    return Platform::Image(std::move(rep), pointSize);
}

}  // namespace

SqueezeEncoders SqueezeEncoders::standard() {
    return SqueezeEncoders{pngData, jpegData};
}

SmartImageMeta squeeze(const Platform::Image& image, const SmartPDFSqueezeModePtr& mode) {
    static const SqueezeEncoders encoders = SqueezeEncoders::standard();
    return squeeze(image, mode, encoders);
}

SmartImageMeta squeeze(const Platform::Image& input, const SmartPDFSqueezeModePtr& mode,
                       const SqueezeEncoders& encoders) {
    if (!mode) return finished({input, SmartImageMeta::noCount, SmartImageMetaMode::undefined});
    // One snapshot, so that an edit of the mode meanwhile can't mix two settings.
    const SmartPDFSqueezeMode::Values values = mode->values();

    Platform::Image image = input;
    if (resolution(image) > values.dpi) image = resample(image, values.dpi);

    const std::optional<QByteArray> png = encoders.png(image);
    if (!png) return finished({image, SmartImageMeta::noCount, SmartImageMetaMode::undefined});
    const std::optional<QByteArray> jpeg = encoders.jpeg(image, values.quality / 100.0);
    if (!jpeg) return finished({image, SmartImageMeta::noCount, SmartImageMetaMode::undefined});

    std::int64_t best = SmartImageMeta::noCount;
    SmartImageMetaMode kind = SmartImageMetaMode::undefined;
    const QByteArray* chosen = nullptr;
    for (const auto& [candidate, bytes] :
         {std::pair{SmartImageMetaMode::png, &*png}, std::pair{SmartImageMetaMode::jpg, &*jpeg}}) {
        const std::int64_t count = bytes->size();
        printLine(std::string("Size ") + name(candidate) + " = " + std::to_string(count));
        if (count < best) {
            best = count;
            kind = candidate;
            chosen = bytes;
        }
    }
    if (!chosen) return finished({image, SmartImageMeta::noCount, SmartImageMetaMode::undefined});
    if (auto result = decoded(*chosen, image.size())) return finished({*result, best, kind});
    return finished({image, best, kind});
}
