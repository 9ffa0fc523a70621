/*
 * Makes image files as byte arrays: Qt's writer and libturbojpeg encode whole pictures, and other
 * functions cut or splice raw JPEG marker segments. The EXIF and ICC functions return a segment
 * body without marker or length; withJpegSegment adds both and inserts the result. A failed
 * encoding gives an empty array.
 */
#include "support/ImageFiles.h"

#include <QBuffer>
#include <QImageWriter>

#include <turbojpeg.h>

#include <vector>

namespace fixtures {

QByteArray qtEncoded(const QImage& image, const char* format, int quality) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    if (!writer.write(image)) return {};
    return buffer.data();
}

QByteArray redPixelGif() {
    static const unsigned char gif[] = {
        'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0,  // screen 1x1, 2-colour table
        0xFF, 0, 0, 0, 0, 0,                                   // red, black
        ',', 0, 0, 0, 0, 1, 0, 1, 0, 0,                        // image 1x1
        2, 2, 0x44, 0x01, 0,                                   // LZW data: one index 0
        ';'};
    return QByteArray(reinterpret_cast<const char*>(gif), sizeof gif);
}

QByteArray withJpegSegment(const QByteArray& jpeg, int marker, const QByteArray& body) {
    QByteArray segment;
    segment.append(char(0xFF));
    segment.append(char(marker));
    // The big-endian length counts its own two bytes but not the marker: a 10-byte body gives 12,
    // written 00 0C. Being 16 bits wide, it limits the body to 65533 bytes.
    const int len = int(body.size()) + 2;
    segment.append(char(len >> 8));
    segment.append(char(len & 0xFF));
    segment.append(body);
    return jpeg.left(2) + segment + jpeg.mid(2);
}

QByteArray exifOrientationSegment(int orientation, int dpi) {
    auto u16 = [](QByteArray& b, int v) {
        b.append(char(v >> 8));
        b.append(char(v & 0xFF));
    };
    auto u32 = [&](QByteArray& b, quint32 v) {
        u16(b, int(v >> 16));
        u16(b, int(v & 0xFFFF));
    };
    const int entries = dpi > 0 ? 4 : 1;
    // Rationals do not fit in an entry's 4-byte value field, so they follow the directory. With
    // four entries that is 8 + 2 + 48 + 4 = 62 from the TIFF header, so XResolution lies at 62 and
    // YResolution at 70.
    const quint32 rationals = 8 + 2 + quint32(entries) * 12 + 4;  // after the IFD
    QByteArray tiff("MM\0\x2a", 4);  // big-endian TIFF header
    u32(tiff, 8);                     // IFD0 at 8
    u16(tiff, entries);
    // A 16-bit value fills the first half of the 4-byte value field; the trailing zero pads it.
    // Entries must stay in ascending tag order.
    u16(tiff, 0x0112), u16(tiff, 3), u32(tiff, 1), u16(tiff, orientation), u16(tiff, 0);
    if (dpi > 0) {
        u16(tiff, 0x011A), u16(tiff, 5), u32(tiff, 1), u32(tiff, rationals);
        u16(tiff, 0x011B), u16(tiff, 5), u32(tiff, 1), u32(tiff, rationals + 8);
        u16(tiff, 0x0128), u16(tiff, 3), u32(tiff, 1), u16(tiff, 2), u16(tiff, 0);
    }
    u32(tiff, 0);  // no next IFD
    if (dpi > 0) {
        u32(tiff, quint32(dpi)), u32(tiff, 1);
        u32(tiff, quint32(dpi)), u32(tiff, 1);
    }
    return QByteArray("Exif\0\0", 6) + tiff;
}

QByteArray withoutJfif(const QByteArray& jpeg) {
    if (jpeg.size() < 6 || quint8(jpeg[2]) != 0xFF || quint8(jpeg[3]) != 0xE0) return jpeg;
    const int len = (quint8(jpeg[4]) << 8) | quint8(jpeg[5]);
    // The length is counted from offset 4, where it is stored, so a length of 16 resumes the copy
    // at byte 20.
    return jpeg.left(2) + jpeg.mid(4 + len);
}

QByteArray iccSegment(const QByteArray& profile) {
    QByteArray b("ICC_PROFILE\0", 12);
    // Chunk number 1 of a total of 1.
    b.append(char(1));
    b.append(char(1));
    b.append(profile);
    return b;
}

QByteArray cmykJpeg(int width, int height, int c, int m, int y, int k) {
    std::vector<unsigned char> pixels(size_t(width) * size_t(height) * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = (unsigned char)c;
        pixels[i + 1] = (unsigned char)m;
        pixels[i + 2] = (unsigned char)y;
        pixels[i + 3] = (unsigned char)k;
    }
    tjhandle tj = tjInitCompress();
    unsigned char* out = nullptr;
    unsigned long size = 0;
    QByteArray result;
    if (tjCompress2(tj, pixels.data(), width, width * 4, height, TJPF_CMYK, &out, &size,
                    TJSAMP_444, 95, 0) == 0)
        result = QByteArray(reinterpret_cast<const char*>(out), qsizetype(size));
    // The output pointer started as null, so libturbojpeg allocated the buffer, and its own
    // function must free it.
    tjFree(out);
    tjDestroy(tj);
    return result;
}

}  // namespace fixtures
