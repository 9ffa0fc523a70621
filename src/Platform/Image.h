#pragma once

#include "Platform/ImageRep.h"

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace Platform {

// An image: a size in points and a list of representations. Copies share their
// representations, which never change once made (a lazy bitmap is filled in at most once).
class Image {
public:
    using RepPtr = std::shared_ptr<const ImageRep>;

    // An empty image of no size and no representations.
    Image() = default;
    // An empty image of a size in points, to which representations are added.
    explicit Image(QSizeF pointSize) : m_size(pointSize) {}
    // An image of `pointSize` holding one bitmap representation.
    Image(const QImage& bitmap, QSizeF pointSize);
    // An image of `pointSize` holding one representation.
    Image(RepPtr rep, QSizeF pointSize);

    // Decodes an image file (PNG, JPEG, TIFF, GIF, BMP, WebP, ...). The point size follows the
    // file's resolution (72 dpi when it has none) and JPEGs are turned by their EXIF
    // orientation. None for data that isn't a whole, readable image.
    static std::optional<Image> fromData(const QByteArray& data);
    static std::optional<Image> fromFile(const QString& path);

    QSizeF size() const { return m_size; }
    const std::vector<RepPtr>& representations() const { return m_reps; }
    void addRepresentation(RepPtr rep);

    // The bitmap of the first representation; null without one or when it can't be decoded.
    QImage bitmap() const;

private:
    QSizeF m_size;
    std::vector<RepPtr> m_reps;
};

}  // namespace Platform
