/*
 * Reads the resolution straight from TIFF and BMP headers without decoding pixels. Both functions
 * go through Reader, which handles byte order, and check each range with has() before reading it.
 * A missing axis takes the value of the other one.
 */
#include "Platform/ImageDensity.h"

#include <cstdint>

namespace Platform::ImageDensity {

namespace {

// read() does not check bounds itself, so has() must have covered the range. Offsets are 64-bit,
// which keeps a large 32-bit file offset plus a length from overflowing.
class Reader {
public:
    Reader(const QByteArray& data, bool bigEndian) : m_data(data), m_big(bigEndian) {}

    bool has(qint64 at, qint64 len) const { return at >= 0 && len >= 0 && at + len <= m_data.size(); }
    quint32 u16(qint64 at) const { return read(at, 2); }
    quint32 u32(qint64 at) const { return read(at, 4); }

private:
    quint32 read(qint64 at, int len) const {
        quint32 v = 0;
        for (int i = 0; i < len; ++i) {
            // Bytes are taken from the most significant down: 2C 01 in little-endian order gives
            // 0x012C, or 300.
            const quint32 b = quint8(m_data[at + (m_big ? i : len - 1 - i)]);
            v = (v << 8) | b;
        }
        return v;
    }
    const QByteArray& m_data;
    bool m_big;
};

}  // namespace

std::optional<Dpi> tiff(const QByteArray& data) {
    if (data.size() < 8) return std::nullopt;
    const bool big = data[0] == 'M';
    Reader r(data, big);
    const qint64 ifd = r.u32(4);
    if (!r.has(ifd, 2)) return std::nullopt;
    const quint32 entries = r.u16(ifd);
    double xres = 0, yres = 0;
    int unit = 2;  // inches unless the file says otherwise
    for (quint32 i = 0; i < entries; ++i) {
        const qint64 e = ifd + 2 + qint64(i) * 12;
        // A directory that is cut short ends the search, but values already found still count.
        if (!r.has(e, 12)) break;
        const quint32 tag = r.u16(e), type = r.u16(e + 2);
        if ((tag == 282 || tag == 283) && type == 5) {  // RATIONAL, stored at an offset
            const qint64 at = r.u32(e + 8);
            if (!r.has(at, 8)) continue;
            const quint32 num = r.u32(at), den = r.u32(at + 4);
            // A zero denominator gives 0, which is treated below as no value.
            const double value = den ? double(num) / den : 0;
            (tag == 282 ? xres : yres) = value;
        } else if (tag == 296 && type == 3) {
            // A 16-bit value sits in the first two bytes of the entry's value field in either byte
            // order.
            unit = int(r.u16(e + 8));
        }
    }
    if (xres <= 0 && yres <= 0) return std::nullopt;
    if (unit == 1) return std::nullopt;  // aspect ratio only
    if (xres <= 0) xres = yres;
    if (yres <= 0) yres = xres;
    const double scale = unit == 3 ? 2.54 : 1.0;
    return Dpi{xres * scale, yres * scale};
}

std::optional<Dpi> bmp(const QByteArray& data) {
    Reader r(data, false);
    // 46 bytes reach to the end of the last field read, the four bytes at 42.
    if (!r.has(0, 46) || r.u32(14) < 40) return std::nullopt;  // no BITMAPINFOHEADER
    const auto x = std::int32_t(r.u32(38)), y = std::int32_t(r.u32(42));
    if (x <= 0 && y <= 0) return std::nullopt;
    return Dpi{(x > 0 ? x : y) * 0.0254, (y > 0 ? y : x) * 0.0254};
}

}  // namespace Platform::ImageDensity
