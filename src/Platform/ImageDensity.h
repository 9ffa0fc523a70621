#pragma once

#include <QByteArray>

#include <optional>

namespace Platform::ImageDensity {

struct Dpi {
    double x = 0, y = 0;
};

// The resolution stored in the headers of a TIFF (first image's XResolution, YResolution,
// ResolutionUnit) or a BMP (pixels per metre); none when the file stores none.
std::optional<Dpi> tiff(const QByteArray& data);
std::optional<Dpi> bmp(const QByteArray& data);

}  // namespace Platform::ImageDensity
