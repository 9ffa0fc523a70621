// RawBitmap::toImage: unpacking rows and converting them to sRGB.
#include "SmartPDF/RawBitmap.h"

#include <algorithm>
#include <cstring>

namespace SmartPDF {
namespace {

using Family = ColorSpace::Family;

// Turns the samples of one row into colour values, applying the decode array.
class RowUnpacker {
public:
    // Up to 8 bits per sample, the decoded value of each possible sample is computed once per
    // component, so unpacking is a lookup. Three components of 8 bits take 3 x 256 = 768 entries,
    // those of component c starting at c x 256.
    RowUnpacker(int bits, int components, const std::vector<double>& decode)
        : m_bits(bits), m_components(components), m_decode(decode) {
        if (bits <= 8) {
            const int levels = 1 << bits;
            m_table.resize(size_t(components) * levels);
            for (int c = 0; c < components; ++c)
                for (int s = 0; s < levels; ++s) m_table[size_t(c) * levels + s] = value(c, s);
        }
    }

    // Writes width x components floats to out, interleaved as in the row, so i % m_components is
    // the component of sample i.
    void unpack(const unsigned char* row, int width, float* out) const {
        const int count = width * m_components;
        if (m_bits == 16) {
            for (int i = 0; i < count; ++i)
                out[i] = value(i % m_components, (row[i * 2] << 8) | row[i * 2 + 1]);
            return;
        }
        const int levels = 1 << m_bits;
        if (m_bits == 8) {
            for (int i = 0; i < count; ++i)
                out[i] = m_table[size_t(i % m_components) * levels + row[i]];
            return;
        }
        const int perByte = 8 / m_bits;
        const int mask = levels - 1;
        for (int i = 0; i < count; ++i) {
            // The first sample of a byte sits in its highest bits. With 2 bits per sample, sample
            // 1 has shift 8 - 2 x 2 = 4, so the byte 0xB4 (10 11 01 00) gives 3.
            const int shift = 8 - m_bits * (i % perByte + 1);
            const int s = (row[i / perByte] >> shift) & mask;
            out[i] = m_table[size_t(i % m_components) * levels + s];
        }
    }

private:
    // Maps 0 to the largest sample linearly onto lo to hi, where hi may be below lo: with 4 bits
    // and the pair {1, 0}, sample 5 gives 1 - 5 / 15, about 0.67.
    float value(int c, int sample) const {
        const double lo = m_decode[size_t(c) * 2], hi = m_decode[size_t(c) * 2 + 1];
        return float(lo + sample * (hi - lo) / double((1 << m_bits) - 1));
    }

    int m_bits;
    int m_components;
    // A reference, so the vector must outlive the unpacker; 16-bit rows read it during unpack.
    const std::vector<double>& m_decode;
    std::vector<float> m_table;  // bits <= 8: the value of every sample, per component
};

// Knows the defaults of one and three components, which is enough for the device grey and RGB copy
// that asks for it.
bool isDefaultDecode(const std::optional<std::vector<double>>& decode) {
    return !decode || *decode == std::vector<double>{0, 1} ||
           *decode == std::vector<double>{0, 1, 0, 1, 0, 1};
}

}  // namespace

QImage RawBitmap::toImage() const {
    const ColorSpace& space = *m_colorSpace;
    const Family family = space.family();
    const bool gray = family == Family::deviceGray;
    // An inverted array still qualifies, since swapping two palette entries expresses it. Any
    // other one, such as {0, 0.5}, needs real grey levels and takes the 8-bit path.
    const bool mono = gray && m_bitsPerComponent == 1 &&
                      (!m_decode || *m_decode == std::vector<double>{0, 1} ||
                       *m_decode == std::vector<double>{1, 0});
    const int outBits = mono ? 1 : gray ? 8 : 24;
    // QImage pads each line to 4 bytes, so the limit is checked on the padded size: 10 RGB pixels
    // are 240 bits and take 32 bytes, not 30.
    if ((qint64(m_width) * outBits + 31) / 32 * 4 * m_height > kMaxBytes) return {};

    const auto* data = reinterpret_cast<const unsigned char*>(m_data.constData());
    if (mono) {
        QImage image(m_width, m_height, QImage::Format_Mono);
        if (image.isNull()) return {};
        const std::vector<double> decode = m_decode.value_or(std::vector<double>{0, 1});
        const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);
        // The sample bits are copied unchanged as palette indexes; for {1, 0} index 0 is white and
        // index 1 black.
        image.setColorTable({decode[0] < decode[1] ? black : white,
                             decode[0] < decode[1] ? white : black});
        // Copied row by row because the stream's rows end on a byte and the image's on 4 bytes.
        for (int y = 0; y < m_height; ++y)
            std::memcpy(image.scanLine(y), data + qsizetype(y) * m_bytesPerRow, size_t(m_bytesPerRow));
        return image;
    }
    QImage image(m_width, m_height, gray ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    if (image.isNull()) return {};
    const bool plain = m_bitsPerComponent == 8 && isDefaultDecode(m_decode);
    // These samples already have the byte layout of the target format, so no conversion is needed.
    if (plain && (gray || family == Family::deviceRGB)) {
        for (int y = 0; y < m_height; ++y)
            std::memcpy(image.scanLine(y), data + qsizetype(y) * m_bytesPerRow, size_t(m_bytesPerRow));
        return image;
    }

    // Kept in a local because the unpacker refers to it throughout the loop.
    const std::vector<double> decode = m_decode.value_or(space.defaultDecode(m_bitsPerComponent));
    const RowUnpacker unpacker(m_bitsPerComponent, space.components(), decode);
    std::vector<float> values(size_t(m_width) * space.components());
    std::vector<unsigned char> rgb(gray ? size_t(m_width) * 3 : 0);
    for (int y = 0; y < m_height; ++y) {
        unpacker.unpack(data + qsizetype(y) * m_bytesPerRow, m_width, values.data());
        unsigned char* line = image.scanLine(y);
        // toSRGB writes three bytes per pixel, too many for a grey line, so grey goes through a
        // scratch row and the first byte of each triple is kept.
        if (gray) {
            space.toSRGB(values.data(), m_width, rgb.data());
            for (int x = 0; x < m_width; ++x) line[x] = rgb[size_t(x) * 3];
        } else {
            space.toSRGB(values.data(), m_width, line);
        }
    }
    return image;
}

}  // namespace SmartPDF
