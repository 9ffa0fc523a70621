#include "support/Bilevel.h"

#include "Platform/MuFilters.h"

namespace fixtures {
namespace {

void put32(QByteArray& out, quint32 v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.append(char((v >> shift) & 0xff));
}

void segmentHeader(QByteArray& out, quint32 number, int type, quint32 length) {
    put32(out, number);
    out.append(char(type));  // page association in one byte
    out.append(char(0));     // refers to no segment
    out.append(char(1));     // page 1
    put32(out, length);
}

}  // namespace

QByteArray bilevelPattern(int width, int height) {
    const int stride = (width + 7) / 8;
    QByteArray rows(stride * height, char(0xff));
    auto black = [&](int x, int y) {
        rows[y * stride + x / 8] = char(rows[y * stride + x / 8] & ~(0x80 >> (x % 8)));
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool frame = x == 0 || y == 0 || x == width - 1 || y == height - 1;
            if (frame || x == y || (x * 7 + y * 3) % 11 == 0) black(x, y);
        }
    return rows;
}

QByteArray jbig2Embedded(const QByteArray& rows, int width, int height) {
    // MMR coding is T.6 with black as 1; the fax encoder takes 0 as black, so the decoded
    // JBIG2 bitmap, inverted to a PDF's sense, gives `rows` back.
    const QByteArray mmr = Platform::MuFilters::encodeCCITTFaxG4(rows, width, height);
    QByteArray out;
    segmentHeader(out, 0, 48, 19);  // page information
    put32(out, quint32(width));
    put32(out, quint32(height));
    put32(out, 0);
    put32(out, 0);
    out.append(char(0));  // flags: default pixel 0
    out.append(char(0)).append(char(0));  // no striping
    segmentHeader(out, 1, 38, quint32(18 + mmr.size()));  // immediate generic region
    put32(out, quint32(width));
    put32(out, quint32(height));
    put32(out, 0);
    put32(out, 0);
    out.append(char(0));  // combination OR
    out.append(char(1));  // MMR
    out.append(mmr);
    segmentHeader(out, 2, 49, 0);  // end of page
    return out;
}

}  // namespace fixtures
