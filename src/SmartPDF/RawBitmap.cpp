/*
 * Validates the layout of decoded image data before a bitmap exists, so that later row reads need
 * no bounds checks. make() gets the row length from rowBytes and stores it, and withColorSpace
 * goes back through make(), so a changed colour space meets the same checks.
 */
#include "SmartPDF/RawBitmap.h"

#include <cmath>

namespace SmartPDF {

qsizetype RawBitmap::rowBytes(qint64 width, int bitsPerComponent, int components) {
    if (width <= 0 || bitsPerComponent <= 0 || components <= 0) return -1;
    const qint64 bits = width * bitsPerComponent * components;  // < 2^31 x 16 x 4
    // Rounds up to a whole byte: 10 one-bit grey pixels are (10 + 7) / 8 = 2 bytes.
    const qint64 bytes = (bits + 7) / 8;
    return bytes > kMaxBytes ? -1 : qsizetype(bytes);
}

std::optional<RawBitmap> RawBitmap::make(int width, int height, int bitsPerComponent,
                                         std::shared_ptr<const ColorSpace> colorSpace,
                                         std::optional<std::vector<double>> decode,
                                         QByteArray data) {
    if (!colorSpace || width <= 0 || height <= 0) return std::nullopt;
    switch (bitsPerComponent) {
    case 1: case 2: case 4: case 8: break;
    case 16:
        if (colorSpace->family() == ColorSpace::Family::indexed) return std::nullopt;
        break;
    default: return std::nullopt;
    }
    const int components = colorSpace->components();
    const qsizetype perRow = rowBytes(width, bitsPerComponent, components);
    // perRow is at most 2^29 here and height below 2^31, so the 64-bit product cannot overflow.
    if (perRow < 0 || qint64(perRow) * height > kMaxBytes) return std::nullopt;
    if (data.size() < perRow * height) return std::nullopt;
    if (decode) {
        if (decode->size() < size_t(components) * 2) return std::nullopt;
        // Cut to the exact length because toImage compares the array with whole lists: {0, 1, 5}
        // for one component becomes {0, 1} and still counts as the default.
        decode->resize(size_t(components) * 2);
        for (double v : *decode)
            if (!std::isfinite(v)) return std::nullopt;
    }
    RawBitmap b;
    b.m_width = width;
    b.m_height = height;
    b.m_bitsPerComponent = bitsPerComponent;
    b.m_bytesPerRow = perRow;
    b.m_colorSpace = std::move(colorSpace);
    b.m_decode = std::move(decode);
    b.m_data = std::move(data);
    return b;
}

std::optional<RawBitmap> RawBitmap::withColorSpace(
    std::shared_ptr<const ColorSpace> colorSpace) const {
    // An equal component count keeps the row length valid; make() can still refuse, as with 16-bit
    // samples under an indexed space.
    if (!colorSpace || colorSpace->components() != m_colorSpace->components()) return std::nullopt;
    return make(m_width, m_height, m_bitsPerComponent, std::move(colorSpace), m_decode, m_data);
}

}  // namespace SmartPDF
