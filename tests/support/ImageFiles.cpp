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
    const int len = int(body.size()) + 2;
    segment.append(char(len >> 8));
    segment.append(char(len & 0xFF));
    segment.append(body);
    return jpeg.left(2) + segment + jpeg.mid(2);
}

QByteArray exifOrientationSegment(int orientation) {
    QByteArray b("Exif\0\0", 6);
    b.append("MM\0\x2a\0\0\0\x08", 8);  // big-endian TIFF header, IFD at 8
    b.append("\0\x01", 2);               // one entry
    b.append("\x01\x12\0\x03\0\0\0\x01", 8);  // Orientation, SHORT, count 1
    b.append(char(0));
    b.append(char(orientation));
    b.append("\0\0", 2);
    b.append("\0\0\0\0", 4);  // no next IFD
    return b;
}

QByteArray iccSegment(const QByteArray& profile) {
    QByteArray b("ICC_PROFILE\0", 12);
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
    tjFree(out);
    tjDestroy(tj);
    return result;
}

}  // namespace fixtures
