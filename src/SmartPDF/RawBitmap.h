#pragma once

#include "SmartPDF/ColorSpace.h"

#include <QByteArray>
#include <QImage>

#include <memory>
#include <optional>
#include <vector>

namespace SmartPDF {

// A bitmap as a PDF image stream lays it out: rows of packed components (1, 2, 4, 8 or 16
// bits each, 16 big-endian), each row starting on a whole byte, in the image's colour space
// and with its decode array. Made only through make(), which checks that the layout is
// consistent and the data long enough, so that reading it never runs past its end.
class RawBitmap {
public:
    // Decoded images larger than this are refused instead of allocated.
    static constexpr qsizetype kMaxBytes = qsizetype(512) << 20;

    // Bytes per row of `width` pixels: ceil(width x bits x components / 8); -1 when that
    // does not fit the limit.
    static qsizetype rowBytes(qint64 width, int bitsPerComponent, int components);

    // None when the layout is refused: a size that is not positive, bits per component other
    // than 1, 2, 4, 8 or 16 (at most 8 for indexed colour), a decode array with fewer than two
    // finite numbers per component, fewer than height x bytes-per-row bytes, or more than
    // kMaxBytes of pixel data. A longer decode array or data is cut.
    static std::optional<RawBitmap> make(int width, int height, int bitsPerComponent,
                                         std::shared_ptr<const ColorSpace> colorSpace,
                                         std::optional<std::vector<double>> decode,
                                         QByteArray data);

    int width() const { return m_width; }
    int height() const { return m_height; }
    int bitsPerComponent() const { return m_bitsPerComponent; }
    int bitsPerPixel() const { return m_bitsPerComponent * m_colorSpace->components(); }
    qsizetype bytesPerRow() const { return m_bytesPerRow; }
    const std::shared_ptr<const ColorSpace>& colorSpace() const { return m_colorSpace; }
    const std::optional<std::vector<double>>& decode() const { return m_decode; }
    const QByteArray& data() const { return m_data; }

    // The same pixels under another colour space with as many components; none otherwise.
    std::optional<RawBitmap> withColorSpace(std::shared_ptr<const ColorSpace> colorSpace) const;

    // The pixels as displayable sRGB: 1-bit device grey as Format_Mono, other device grey as
    // Format_Grayscale8, everything else as Format_RGB888. A null image when it would take
    // more than kMaxBytes.
    QImage toImage() const;

private:
    RawBitmap() = default;

    int m_width = 0;
    int m_height = 0;
    int m_bitsPerComponent = 8;
    qsizetype m_bytesPerRow = 0;
    std::shared_ptr<const ColorSpace> m_colorSpace;
    std::optional<std::vector<double>> m_decode;
    QByteArray m_data;
};

}  // namespace SmartPDF
