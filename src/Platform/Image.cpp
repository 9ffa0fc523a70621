/*
 * Builds images from bitmaps, representations or encoded files, and answers for the bitmap through
 * the first representation. Null representations are dropped on the way in, which lets bitmap()
 * use the front one without a check.
 */
#include "Platform/Image.h"

#include "Platform/ImageDecoder.h"

#include <QFile>

namespace Platform {

Image::Image(const QImage& bitmap, QSizeF pointSize)
    : Image(std::make_shared<const ImageRep>(bitmap, pointSize), pointSize) {}

// A null `rep` still gives an image of the asked size, just without representations.
Image::Image(RepPtr rep, QSizeF pointSize) : m_size(pointSize) {
    if (rep) m_reps.push_back(std::move(rep));
}

std::optional<Image> Image::fromData(const QByteArray& data) {
    auto decoded = ImageDecoder::decode(data);
    if (!decoded) return std::nullopt;
    // The representation also receives the undecoded file bytes, along with their format and the
    // orientation already applied to the bitmap.
    auto rep = std::make_shared<const ImageRep>(decoded->bitmap, decoded->pointSize, data,
                                                decoded->kind, decoded->orientation);
    return Image(std::move(rep), decoded->pointSize);
}

std::optional<Image> Image::fromFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return fromData(file.readAll());
}

void Image::addRepresentation(RepPtr rep) {
    if (rep) m_reps.push_back(std::move(rep));
}

QImage Image::bitmap() const {
    return m_reps.empty() ? QImage() : m_reps.front()->bitmap();
}

}  // namespace Platform
