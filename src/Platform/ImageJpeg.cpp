/*
 * Reads and writes JPEG files held in memory. scan walks the marker segments without touching the
 * pixels and fills an Info. decode takes that Info along with the same bytes, because the
 * component count, the Adobe flag and the ICC profile found there decide how four-component
 * samples become sRGB. encode goes the other way: it brings a bitmap to grey or opaque RGB32 rows
 * and hands them to compressJpeg. Failures come back as an empty optional, image or byte array.
 */
#include "Platform/ImageJpeg.h"

#include "Platform/ImageColor.h"
#include "Platform/ImageFlatten.h"
#include "Platform/JpegCompress.h"

#include <turbojpeg.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace Platform::ImageJpeg {

namespace {

// Lets unique_ptr release the TurboJPEG handle on every return path of decode.
struct TjCloser {
    void operator()(void* h) const { tjDestroy(h); }
};
using TjHandle = std::unique_ptr<void, TjCloser>;

int be16(const uchar* p) { return (p[0] << 8) | p[1]; }

// Entropy-coded data runs until a marker that is neither a stuffed zero nor a restart marker.
qsizetype skipScanData(const uchar* d, qsizetype n, qsizetype i) {
    // The step after 0xFF depends on the byte behind it: FF 00 and FF D0 to FF D7 belong to the
    // scan and are passed whole, while FF FF advances by one, since the second FF may itself start
    // a marker. In FF FF D9 the result is thus the index of the second FF. Without a closing
    // marker the result is n, which ends the walk in scan.
    while (i + 1 < n) {
        const void* hit = std::memchr(d + i, 0xFF, size_t(n - i));
        if (!hit) return n;
        i = static_cast<const uchar*>(hit) - d;
        if (i + 1 >= n) return n;
        const uchar m = d[i + 1];
        if (m == 0x00 || (m >= 0xD0 && m <= 0xD7) || m == 0xFF) {
            i += (m == 0xFF) ? 1 : 2;
            continue;
        }
        return i;
    }
    return n;
}

// The orientation tag of IFD0 in an EXIF block ("Exif\0\0" and a TIFF structure).
int exifOrientation(const uchar* exif, int len) {
    // The 14 bytes are the six of the prefix and the eight of the TIFF header, so the byte order
    // mark and the IFD offset can be read without further checks.
    if (len < 14 || std::memcmp(exif, "Exif\0\0", 6) != 0) return 1;
    const uchar* t = exif + 6;
    const int n = len - 6;
    const bool big = t[0] == 'M';
    auto u16 = [&](int at) { return big ? (t[at] << 8) | t[at + 1] : (t[at + 1] << 8) | t[at]; };
    auto u32 = [&](int at) {
        return big ? (quint32(t[at]) << 24) | (quint32(t[at + 1]) << 16) | (quint32(t[at + 2]) << 8) | t[at + 3]
                   : (quint32(t[at + 3]) << 24) | (quint32(t[at + 2]) << 16) | (quint32(t[at + 1]) << 8) | t[at];
    };
    const quint32 ifd = u32(4);
    // Leaves room for the two-byte entry count; n is at least 8 here, so n - 2 can't wrap when
    // made unsigned.
    if (ifd > quint32(n - 2)) return 1;
    const int entries = u16(int(ifd));
    for (int i = 0; i < entries; ++i) {
        // Entries are 12 bytes each behind the count: with the IFD at 8 the first starts at 10 and
        // the second at 22. The 64-bit sum can't overflow for a large offset.
        const qint64 e = qint64(ifd) + 2 + qint64(i) * 12;
        if (e + 12 > n) break;
        if (u16(int(e)) == 0x0112) {
            // The value field starts 8 bytes into the entry, and a 16-bit value fills its first
            // two bytes in either byte order. Values outside 1..8 count as upright.
            const int value = u16(int(e) + 8);
            return value >= 1 && value <= 8 ? value : 1;
        }
    }
    return 1;
}

}  // namespace

// A file that breaks off or loses sync still gives the fields gathered so far, with complete left
// false; only a missing start-of-image marker, or fewer than four bytes, gives none.
std::optional<Info> scan(const QByteArray& data) {
    const auto* d = reinterpret_cast<const uchar*>(data.constData());
    const qsizetype n = data.size();
    if (n < 4 || d[0] != 0xFF || d[1] != 0xD8) return std::nullopt;
    Info info;
    std::map<int, QByteArray> iccChunks;
    qsizetype i = 2;
    while (i + 1 < n) {
        if (d[i] != 0xFF) return info;  // lost sync: incomplete
        const uchar m = d[i + 1];
        if (m == 0xFF) { ++i; continue; }
        if (m == 0xD9) { info.complete = true; break; }
        // These markers stand alone, without a length field, so reading one would misplace the
        // next step.
        if (m == 0x01 || (m >= 0xD0 && m <= 0xD7)) { i += 2; continue; }
        if (i + 3 >= n) return info;
        const int len = be16(d + i + 2);
        // The length counts its own two bytes but not the marker. With the marker at 2 and a
        // length of 16, the payload starts at 6, holds 14 bytes, and the next marker is at 20.
        if (len < 2 || i + 2 + len > n) return info;
        const uchar* seg = d + i + 4;
        const int segLen = len - 2;
        // C4, C8 and CC lie in the range of the frame headers but don't start a frame.
        const bool sof = m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
        if (sof && segLen >= 6) {
            info.components = seg[5];
        } else if (m == 0xE0 && segLen >= 12 && std::memcmp(seg, "JFIF\0", 5) == 0) {
            info.densityUnit = seg[7];
            info.densityX = be16(seg + 8);
            info.densityY = be16(seg + 10);
        } else if (m == 0xE2 && segLen > 14 && std::memcmp(seg, "ICC_PROFILE\0", 12) == 0) {
            // Byte 12 is the chunk's sequence number, and the map sorts by it, so chunks stored
            // out of order still join correctly below. A repeated number replaces the earlier
            // chunk.
            iccChunks[seg[12]] = QByteArray(reinterpret_cast<const char*>(seg + 14), segLen - 14);
        } else if (m == 0xE1 && segLen >= 14 && std::memcmp(seg, "Exif\0\0", 6) == 0) {
            info.orientation = exifOrientation(seg, segLen);
            info.exifTiff = QByteArray(reinterpret_cast<const char*>(seg + 6), segLen - 6);
        } else if (m == 0xEE && segLen >= 5 && std::memcmp(seg, "Adobe", 5) == 0) {
            info.adobe = true;
        }
        i += 2 + len;
        // Compressed data follows the scan header without a length of its own. A progressive file
        // has several scans, so the walk goes on at the marker after each one.
        if (m == 0xDA) i = skipScanData(d, n, i);
    }
    for (const auto& [seq, chunk] : iccChunks) info.iccProfile += chunk;
    return info;
}

QImage decode(const QByteArray& data, const Info& info) {
    TjHandle tj(tjInitDecompress());
    if (!tj) return {};
    auto* src = reinterpret_cast<const unsigned char*>(data.constData());
    const auto size = (unsigned long)data.size();
    int w = 0, h = 0, subsamp = 0, colorspace = 0;
    if (tjDecompressHeader3(tj.get(), src, size, &w, &h, &subsamp, &colorspace) != 0) return {};
    // The limit is 268,435,456 pixels, which 16384 x 16384 just meets; it is checked before any
    // pixel buffer is allocated.
    if (w <= 0 || h <= 0 || qint64(w) * h > (qint64(1) << 28)) return {};
    // Damaged data gives a warning and the rows that could be read, as other readers do.
    auto decoded = [&](unsigned char* out, int pitch, int format) {
        return tjDecompress2(tj.get(), src, size, out, w, pitch, h, format, 0) == 0 ||
               tjGetErrorCode(tj.get()) == TJERR_WARNING;
    };
    if (info.components == 4) {
        std::vector<unsigned char> cmyk(size_t(w) * size_t(h) * 4);
        if (!decoded(cmyk.data(), w * 4, TJPF_CMYK)) return {};
        return ImageColor::cmykToSrgb(cmyk.data(), w, h, w * 4, info.adobe, info.iccProfile);
    }
    const bool grey = colorspace == TJCS_GRAY;
    // Qt pads rows to four bytes, so a grey image 5 pixels wide has a pitch of 8; that is why
    // bytesPerLine, not the width, goes to the decoder.
    QImage image(w, h, grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    if (image.isNull()) return {};
    const int format = grey ? TJPF_GRAY : Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? TJPF_BGRX : TJPF_XRGB;
    // The decoder sets the spare byte of BGRX/XRGB pixels to 0xFF: opaque RGB32 as it is.
    if (!decoded(image.bits(), int(image.bytesPerLine()), format)) return {};
    return image;
}

QByteArray encode(const QImage& bitmap, int quality, double dpi) {
    if (bitmap.isNull()) return {};
    QImage src = bitmap;
    const bool grey = src.format() == QImage::Format_Grayscale8;
    if (!grey) {
        // JPEG has no alpha channel, so transparency must be resolved against a background before
        // the colour bytes are used.
        if (src.hasAlphaChannel()) src = Platform::onWhite(src);
        else if (src.format() != QImage::Format_RGB32) src = src.convertToFormat(QImage::Format_RGB32);
        if (src.isNull()) return {};
    }
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "RGB32 rows are read as B, G, R, X bytes");
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // Rounds to whole dots per inch: 299.7 becomes 300. Anything out of range, or not a number,
    // becomes 0, for which compressJpeg leaves the density at the library's default.
    const int density = dpi >= 1 && dpi <= 65535 ? int(std::lround(dpi)) : 0;
    QByteArray result;
    if (compressJpeg(src.constBits(), src.width(), src.height(), int(src.bytesPerLine()), grey,
                     quality, density, &out, &size) &&
        out)
        result = QByteArray(reinterpret_cast<const char*>(out), qsizetype(size));
    // The result holds its own copy by now, and the buffer came from malloc inside the encoder, so
    // it needs free rather than delete. A null pointer is fine here.
    std::free(out);
    return result;
}

}  // namespace Platform::ImageJpeg
