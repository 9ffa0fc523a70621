/*
 * Decodes a JPEG to its plain interleaved samples, leaving CMYK unconverted. The header is read
 * first, and its colour space sets the component count and output format; the byte count that
 * follows from them is held against the caller's limit before memory is taken. A separate walk
 * over the markers then records whether Adobe's segment is present, without changing the samples.
 */
#include "Platform/JpegSamples.h"

#include <turbojpeg.h>

namespace Platform {
namespace {

// Whether the markers before the scan hold Adobe's APP14.
bool hasAdobeMarker(const QByteArray& jpeg) {
    const auto* p = reinterpret_cast<const unsigned char*>(jpeg.constData());
    const qsizetype size = jpeg.size();
    qsizetype i = 2;
    // Starts behind the two start-of-image bytes, which decode has checked. Four bytes are needed
    // for a marker and its length; a segment that runs past the end simply ends the loop.
    while (i + 4 <= size) {
        if (p[i] != 0xff) return false;
        const unsigned char marker = p[i + 1];
        if (marker == 0xff) {  // fill byte
            ++i;
            continue;
        }
        if (marker == 0xda || marker == 0xd9) return false;  // scan or end
        const qsizetype length = (qsizetype(p[i + 2]) << 8) | p[i + 3];
        if (length < 2) return false;
        // A length of 7 is its own two bytes plus the five letters, which sit at i + 4 to i + 8.
        // fromRawData compares them in place without a copy.
        if (marker == 0xee && length >= 7 && i + 9 <= size &&
            QByteArray::fromRawData(jpeg.constData() + i + 4, 5) == "Adobe")
            return true;
        i += 2 + length;
    }
    return false;
}

// Owns the handle, so each early return in decode releases it.
struct Decompressor {
    tjhandle handle = tjInitDecompress();
    ~Decompressor() {
        if (handle) tjDestroy(handle);
    }
};

}  // namespace

std::optional<JpegSamples> JpegSamples::decode(const QByteArray& jpeg, qsizetype maxBytes) {
    if (jpeg.size() < 4 || uchar(jpeg[0]) != 0xff || uchar(jpeg[1]) != 0xd8) return std::nullopt;
    Decompressor d;
    if (!d.handle) return std::nullopt;
    const auto* buf = reinterpret_cast<const unsigned char*>(jpeg.constData());
    int w = 0, h = 0, subsamp = 0, space = 0;
    if (tjDecompressHeader3(d.handle, buf, (unsigned long)jpeg.size(), &w, &h, &subsamp, &space) !=
            0 ||
        w <= 0 || h <= 0)
        return std::nullopt;
    JpegSamples out;
    out.width = w;
    out.height = h;
    int format = TJPF_RGB;
    out.components = 3;
    // Colour spaces other than grey and the two four-component ones come out as RGB. YCCK is
    // converted to CMYK by the library.
    if (space == TJCS_GRAY) {
        format = TJPF_GRAY;
        out.components = 1;
    } else if (space == TJCS_CMYK || space == TJCS_YCCK) {
        format = TJPF_CMYK;
        out.components = 4;
    }
    // 64-bit arithmetic, since 65535 x 65535 pixels of four components make 17,179,344,900 bytes.
    const qint64 bytes = qint64(w) * h * out.components;
    if (bytes > maxBytes) return std::nullopt;
    // Rows follow each other at w * components bytes, without padding. TJFLAG_LIMITSCANS makes the
    // library give up on progressive files with an excessive number of scans, which could
    // otherwise take very long.
    out.samples.resize(qsizetype(bytes));
    // Warnings of slightly damaged files still give an image; a fatal error does not.
    if (tjDecompress2(d.handle, buf, (unsigned long)jpeg.size(),
                      reinterpret_cast<unsigned char*>(out.samples.data()), w,
                      w * out.components, h, format, TJFLAG_LIMITSCANS) != 0 &&
        tjGetErrorCode(d.handle) != TJERR_WARNING)
        return std::nullopt;
    out.adobeMarker = hasAdobeMarker(jpeg);
    return out;
}

}  // namespace Platform
