/*
 * Runs the CCITT fax and JBIG2 filters on generated bilevel patterns and compares the unpacked
 * pixels with the originals. Each decoder takes a limit on its output in bytes and answers with an
 * empty optional when the result would pass it or the input is unusable. Damaged streams are also
 * fed in without checking the answer, since there only a normal return matters.
 */
#include "Platform/MuFilters.h"

#include "support/Bilevel.h"

#include <gtest/gtest.h>

using Platform::FaxParameters;
using Platform::MuFilters;

namespace {

constexpr qsizetype kLimit = 1 << 20;

// Compares the pixels of two packed bitmaps, ignoring the bits past the row's end.
void expectSameBits(const QByteArray& got, const QByteArray& want, int width, int height) {
    const int stride = (width + 7) / 8;
    // Equal sizes are established before any byte is indexed. A failed ASSERT leaves only this
    // helper, so the calling test goes on.
    ASSERT_EQ(got.size(), want.size());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Pixels are packed from the high bit down: x = 10 is bit 0x20 of byte 1.
            const int mask = 0x80 >> (x % 8);
            ASSERT_EQ(got[y * stride + x / 8] & mask, want[y * stride + x / 8] & mask)
                << "pixel " << x << "," << y;
        }
}

FaxParameters g4(int columns, int rows) {
    FaxParameters p;
    // A negative K selects Group 4, pure two-dimensional coding.
    p.k = -1;
    p.columns = columns;
    p.rows = rows;
    return p;
}

}  // namespace

TEST(MuFilters, CcittGroup4RoundTrips) {
    // Widths 37 and 300 leave 3 and 4 spare bits in the last byte of a row; 8 fills its byte
    // exactly.
    for (auto [w, h] : {std::pair{37, 9}, std::pair{8, 1}, std::pair{300, 40}}) {
        const QByteArray rows = fixtures::bilevelPattern(w, h);
        const QByteArray encoded = MuFilters::encodeCCITTFaxG4(rows, w, h);
        ASSERT_FALSE(encoded.isEmpty());
        auto decoded = MuFilters::decodeCCITTFax(encoded, g4(w, h), kLimit);
        ASSERT_TRUE(decoded) << w << "x" << h;
        expectSameBits(*decoded, rows, w, h);
    }
}

TEST(MuFilters, CcittBlackIs1InvertsThePixels) {
    const QByteArray rows = fixtures::bilevelPattern(16, 4);
    FaxParameters p = g4(16, 4);
    p.blackIs1 = true;
    auto decoded = MuFilters::decodeCCITTFax(MuFilters::encodeCCITTFaxG4(rows, 16, 4), p, kLimit);
    ASSERT_TRUE(decoded);
    QByteArray inverted = rows;
    // At 16 pixels a row has no padding bits, so flipping whole bytes flips just the pixels.
    for (auto& byte : inverted) byte = char(~byte);
    expectSameBits(*decoded, inverted, 16, 4);
}

TEST(MuFilters, CcittRefusesOutputPastTheLimitAndBadParameters) {
    const QByteArray rows = fixtures::bilevelPattern(64, 64);
    const QByteArray encoded = MuFilters::encodeCCITTFaxG4(rows, 64, 64);
    // 64x64 pixels pack into 8 * 64 = 512 bytes, well past 100.
    EXPECT_FALSE(MuFilters::decodeCCITTFax(encoded, g4(64, 64), 100));
    EXPECT_FALSE(MuFilters::decodeCCITTFax(encoded, g4(0, 64), kLimit));
    // 2^30 columns need 128 MiB for one row, so this has to be refused from the parameters alone.
    EXPECT_FALSE(MuFilters::decodeCCITTFax(encoded, g4(1 << 30, 64), kLimit));
    EXPECT_FALSE(MuFilters::decodeCCITTFax(QByteArray(), g4(64, 64), kLimit));
    // Damaged data ends in an answer either way, never a crash; the caller checks the size.
    (void)MuFilters::decodeCCITTFax(encoded.left(encoded.size() / 2), g4(64, 64), kLimit);
    (void)MuFilters::decodeCCITTFax(QByteArray(40, '\x5a'), g4(64, 64), kLimit);
}

TEST(MuFilters, Jbig2GenericRegionDecodesToPdfSense) {
    const int w = 45, h = 13;
    const QByteArray rows = fixtures::bilevelPattern(w, h);
    auto decoded = MuFilters::decodeJBIG2(fixtures::jbig2Embedded(rows, w, h), {}, kLimit);
    ASSERT_TRUE(decoded);
    expectSameBits(*decoded, rows, w, h);
}

TEST(MuFilters, Jbig2BitmapsBeyondTheLimitAreNotAllocated) {
    // A page or region that declares 2^31 x 2^31 pixels is refused before decoding.
    const QByteArray stream = fixtures::jbig2Embedded(fixtures::bilevelPattern(8, 8), 8, 8);
    for (int offset : {11, 30 + 11}) {  // page width, region width
        QByteArray huge = stream;
        // Overwrites the 4-byte width and the 4-byte height after it, each with the big-endian
        // value 7f ff ff ff, which is 2^31 - 1.
        for (int k = 0; k < 8; ++k) huge[offset + k] = char(k % 4 == 0 ? 0x7f : 0xff);
        EXPECT_FALSE(MuFilters::decodeJBIG2(huge, {}, kLimit)) << offset;
    }
    // The oversized page segment now comes in the second argument, ahead of an intact stream, and
    // must be refused there too.
    EXPECT_FALSE(MuFilters::decodeJBIG2(stream, stream.left(30).replace(11, 4, "\x7f\xff\xff\xff"),
                                        kLimit));
    // The untouched stream decodes, so the refusals above come from the altered sizes.
    EXPECT_TRUE(MuFilters::decodeJBIG2(stream, {}, kLimit));
}

TEST(MuFilters, Jbig2FailsOnDamageAndPastTheLimit) {
    const QByteArray stream = fixtures::jbig2Embedded(fixtures::bilevelPattern(64, 64), 64, 64);
    EXPECT_FALSE(MuFilters::decodeJBIG2(stream, {}, 100));
    EXPECT_FALSE(MuFilters::decodeJBIG2(QByteArray(), {}, kLimit));
    (void)MuFilters::decodeJBIG2(stream.left(20), {}, kLimit);
    (void)MuFilters::decodeJBIG2(QByteArray(64, '\x11'), QByteArray(30, '\x22'), kLimit);
}
