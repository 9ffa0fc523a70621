/*
 * Checks how PDF streams are decoded to bytes, through fax, JBIG2, flate, run-length and hex
 * filters, and which streams give nothing. Input is built in memory: sample data is encoded,
 * wrapped in a stream with a matching dictionary, passed to StreamData::copy and compared with
 * what went in. One test instead reaches the decoder through an image on a page. The two numbers
 * given to copy act differently: the first cuts the result short, the second makes the call fail.
 */
#include "SmartPDF/StreamData.h"

#include "ImageWalk.h"
#include "Platform/MuFilters.h"
#include "support/Bilevel.h"
#include "support/PdfBuilder.h"

#include <gtest/gtest.h>

using namespace SmartPDF;
using fixtures::ImageSpec;

namespace {

constexpr qsizetype kLimit = 1 << 20;

// The ">" is the end-of-data mark of ASCIIHexDecode.
QByteArray hex(const QByteArray& bytes) { return bytes.toHex() + ">"; }

// The pixels of a packed 1-bit bitmap, ignoring the bits past each row's end.
std::vector<bool> pixels(const QByteArray& rows, int width, int height) {
    // Rows start on byte boundaries with the leftmost pixel in the highest bit. Width 53 gives a
    // stride of 7 bytes with 3 unused bits; x = 10 is read from byte 1 with mask 0x20.
    std::vector<bool> out;
    const int stride = (width + 7) / 8;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) out.push_back(rows[y * stride + x / 8] & (0x80 >> (x % 8)));
    return out;
}

}  // namespace

TEST(StreamData, BilevelCodecsDecodeThroughMuPdf) {
    const int w = 53, h = 17;
    const QByteArray rows = fixtures::bilevelPattern(w, h);
    const QByteArray g4 = Platform::MuFilters::encodeCCITTFaxG4(rows, w, h);
    // Fax data does not carry its own width, so /Columns must equal w or the rows come out
    // misaligned.
    const std::string parms = "/DecodeParms << /K -1 /Columns 53 /Rows 17 >>";
    // With a filter array, /DecodeParms is an array as well, one entry per filter, and null stands
    // for the hex filter that takes none.
    struct Case {
        const char* what;
        QByteArray data;
        std::string dict;
    } cases[] = {
        {"CCITT", g4, "<< /Filter /CCITTFaxDecode " + parms + " >>"},
        {"CCITT behind ASCIIHex", hex(g4),
         "<< /Filter [/AHx /CCITTFaxDecode] /DecodeParms [null << /K -1 /Columns 53 >>] >>"},
        {"JBIG2", fixtures::jbig2Embedded(rows, w, h), "<< /Filter /JBIG2Decode >>"},
        {"JBIG2 with empty globals", fixtures::jbig2Embedded(rows, w, h),
         "<< /Filter /JBIG2Decode /DecodeParms << /JBIG2Globals null >> >>"},
    };
    for (const Case& c : cases) {
        fixtures::PdfBuilder b;
        QPDFObjectHandle stream = b.makeStream(c.data.toStdString(), c.dict);
        auto data = StreamData::copy(stream, kLimit, kLimit);
        ASSERT_TRUE(data) << c.what;
        EXPECT_EQ(data->format, StreamData::Format::raw) << c.what;
        // A decoder may return more than the 119 bytes of 17 rows by 7. Fewer would make pixels()
        // read past the end, so this stops the test.
        ASSERT_GE(data->bytes.size(), rows.size()) << c.what;
        EXPECT_EQ(pixels(data->bytes, w, h), pixels(rows, w, h)) << c.what;
    }
}

TEST(StreamData, CcittImageOnAPageBecomesAOneBitBitmap) {
    const int w = 40, h = 12;
    const QByteArray rows = fixtures::bilevelPattern(w, h);
    fixtures::PdfBuilder b;
    ImageSpec spec;
    spec.width = w;
    spec.height = h;
    spec.bitsPerComponent = 1;
    spec.colorSpace = "/DeviceGray";
    spec.filter = "/CCITTFaxDecode";
    spec.data = Platform::MuFilters::encodeCCITTFaxG4(rows, w, h).toStdString();
    spec.extraEntries = "/DecodeParms << /K -1 /Columns 40 /Rows 12 /BlackIs1 true >>";
    auto walked = fixtures::walkPage(b.addImagePage(spec, w, h));
    ASSERT_EQ(walked.images.size(), 1u);
    const RawBitmap& bitmap = walked.images[0].second.bitmap();
    EXPECT_EQ(bitmap.bytesPerRow(), 5);
    // /BlackIs1 true reverses the meaning of the bits, so the bitmap must be the complement of the
    // pattern. At width 40 each row fills 5 whole bytes, leaving no spare bits.
    QByteArray inverted = rows;
    for (auto& byte : inverted) byte = char(~byte);
    EXPECT_EQ(pixels(bitmap.data(), w, h), pixels(inverted, w, h));
}

TEST(StreamData, GeneralFiltersWithPredictorsAndKeptBytes) {
    fixtures::PdfBuilder b;
    // PNG "Up" predictor rows of 3 columns: the second row adds to the first.
    const std::string predicted("\x02\x01\x02\x03\x02\x01\x01\x01", 8);
    QPDFObjectHandle stream = b.makeStream(
        fixtures::flate(predicted),
        "<< /Filter /FlateDecode /DecodeParms << /Predictor 12 /Columns 3 >> >>");
    auto data = StreamData::copy(stream, kLimit, kLimit);
    ASSERT_TRUE(data);
    // Each 4-byte row starts with the tag 2, which is dropped. The first row adds to zeros and
    // stays 1 2 3; the second gives 1+1, 2+1, 3+1 = 2 3 4. Eight bytes become six.
    EXPECT_EQ(data->bytes, QByteArray("\x01\x02\x03\x02\x03\x04", 6));

    // Decoding stops at the bytes the caller keeps.
    QPDFObjectHandle big = b.makeStream(fixtures::flate(std::string(1 << 20, 'z')),
                                        "<< /Filter [/FlateDecode] >>");
    // Keeping 1000 of 1048576 bytes counts as success.
    auto kept = StreamData::copy(big, 1000, kLimit);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->bytes, QByteArray(1000, 'z'));

    // Byte 2 copies the next 3 bytes, 0xfe repeats the next one 257 - 254 = 3 times, and 0x80 ends
    // the data. The literal is split because "\x02abc" would take a, b and c as further hex
    // digits.
    QPDFObjectHandle rle = b.makeStream("\x02" "abc" "\xfe" "d" "\x80",
                                        "<< /Filter /RunLengthDecode >>");
    auto runs = StreamData::copy(rle, kLimit, kLimit);
    ASSERT_TRUE(runs);
    EXPECT_EQ(runs->bytes, "abcddd");
}

TEST(StreamData, UndecodableStreamsGiveNothing) {
    fixtures::PdfBuilder b;
    const QByteArray g4 = Platform::MuFilters::encodeCCITTFaxG4(
        fixtures::bilevelPattern(64, 64), 64, 64);
    // The order matters: the loop picks the small limit by position, so the fax case has to stay
    // last. Its data is valid, which leaves the limit as the only reason to refuse it.
    const std::pair<std::string, std::string> cases[] = {
        {"abc", "<< /Filter /FooDecode >>"},
        {"abc", "<< /Filter [/FlateDecode /FooDecode] >>"},
        {"abc", "<< /Filter /FlateDecode >>"},                       // not flate data
        {"abc", "<< /Filter [/DCTDecode /FlateDecode] >>"},          // codec not last
        {"abc", "<< /Filter [/CCITTFaxDecode /CCITTFaxDecode] >>"},  // codec not last
        {"abc", "<< /Filter 5 >>"},
        {g4.toStdString(), "<< /Filter /CCITTFaxDecode /DecodeParms << /K -1 /Columns 64 >> >>"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        QPDFObjectHandle stream = b.makeStream(cases[i].first, cases[i].second);
        // The last case decodes to 512 bytes, past a limit of 100.
        EXPECT_FALSE(StreamData::copy(stream, kLimit, i + 1 == std::size(cases) ? 100 : kLimit))
            << cases[i].second;
    }
    // An object that is not a stream gives an empty result rather than an exception.
    EXPECT_FALSE(StreamData::copy(QPDFObjectHandle::newInteger(1), kLimit, kLimit));
}
