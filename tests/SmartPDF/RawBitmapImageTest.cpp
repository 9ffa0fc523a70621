/*
 * Makes bitmaps from a few hand-written bytes, converts them to images and compares the pixels
 * with known colours. A table drives most of it: each entry gives a colour space, a sample size,
 * the bytes and an optional decode array, and one test body takes it through RawBitmap::make and
 * toImage. The tests after the table cover what a single row cannot show, the start of later rows,
 * and the exchange of a bitmap's colour space without a change to its samples.
 */
#include "SmartPDF/PageImages.h"

#include "support/IccProfiles.h"
#include "support/PdfBuilder.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace SmartPDF;

namespace {

// One conversion with its expected result. There is no width field: the number of expected pixels
// is the width, so the data must hold that many.
struct Shown {
    // Also becomes part of the test name, so it is limited to letters, digits and underscores and
    // must differ from the others.
    const char* what;
    std::string colorSpace;  // PDF syntax; "ICC-RGB" / "ICC-GRAY" for a profile stream
    int bits;
    std::vector<unsigned char> data;
    // Left empty, the samples keep the default mapping of their colour space.
    std::optional<std::vector<double>> decode;
    std::vector<QRgb> pixels;  // the first row
    QImage::Format format;
    // The largest difference allowed in each channel. Zero demands exact values; the ICC and Lab
    // cases allow 1 or 2 steps for rounding in the colour conversion.
    int tolerance = 0;
};

// Found by the test framework when it describes a parameter, which it would otherwise print as raw
// bytes.
void PrintTo(const Shown& s, std::ostream* os) { *os << s.what; }

// Returns null when the text is no usable colour space, which the caller asserts against. The ICC
// names take another way because a profile is a stream, and a stream cannot be written as part of
// parsed text. The builder must be the caller's, since its document owns that stream.
std::shared_ptr<const ColorSpace> spaceOf(const std::string& text, fixtures::PdfBuilder& b) {
    if (text.rfind("ICC-", 0) == 0) {
        const bool gray = text == "ICC-GRAY";
        QPDFObjectHandle stream = b.pdf().makeIndirectObject(
            b.makeStream((gray ? fixtures::grayProfile() : fixtures::srgbProfile()).toStdString(),
                         gray ? "<< /N 1 >>" : "<< /N 3 >>"));
        QPDFObjectHandle array = QPDFObjectHandle::parse("[/ICCBased null]");
        array.setArrayItem(1, stream);
        return *colorSpace(array);
    }
    auto space = colorSpace(QPDFObjectHandle::parse(text));
    return space ? *space : nullptr;
}

class ShownBitmaps : public testing::TestWithParam<Shown> {};

// Swaps the ends of a one-component range: a sample at its minimum maps to 1 and one at its
// maximum to 0.
const std::vector<double> inverted{1, 0};

}  // namespace

TEST_P(ShownBitmaps, ConvertToSRGB) {
    const Shown& s = GetParam();
    fixtures::PdfBuilder b;
    auto space = spaceOf(s.colorSpace, b);
    ASSERT_TRUE(space);
    QByteArray data(reinterpret_cast<const char*>(s.data.data()), qsizetype(s.data.size()));
    auto bitmap = RawBitmap::make(int(s.pixels.size()), 1, s.bits, space, s.decode, data);
    ASSERT_TRUE(bitmap);
    const QImage image = bitmap->toImage();
    ASSERT_FALSE(image.isNull());
    // The format is part of the contract: one-bit gray stays one bit deep where its two values are
    // black and white, and moves to 8-bit gray where they are not.
    EXPECT_EQ(image.format(), s.format);
    for (int x = 0; x < int(s.pixels.size()); ++x) {
        const QRgb got = image.pixel(x, 0), want = s.pixels[size_t(x)];
        // Channels are compared one by one, so the tolerance applies to each and not to their sum.
        // Alpha is not compared.
        EXPECT_LE(std::abs(qRed(got) - qRed(want)), s.tolerance) << "pixel " << x;
        EXPECT_LE(std::abs(qGreen(got) - qGreen(want)), s.tolerance) << "pixel " << x;
        EXPECT_LE(std::abs(qBlue(got) - qBlue(want)), s.tolerance) << "pixel " << x;
    }
}

namespace {
const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255), red = qRgb(255, 0, 0),
           green = qRgb(0, 255, 0), blue = qRgb(0, 0, 255), cyan = qRgb(0, 255, 255);
constexpr auto mono = QImage::Format_Mono, gray8 = QImage::Format_Grayscale8,
               rgb888 = QImage::Format_RGB888;
}  // namespace

// Some values worked out. In gray2 the byte 0x1b is 00 01 10 11, and steps of 255 / 3 give 0, 85,
// 170, 255. In gray1_half the bits are 1 and 0, which decode to 0.6 and 0.2, so 153 and 51. For an
// Indexed space the decode array acts on the index: 0x40 holds the indices 0 and 1, and inverted
// they pick blue and then red. An index beyond the table, 200 in indexed8_clamped, takes the last
// entry. In lab8 the sample 128 in the range -128 to 127 is 0, a neutral colour.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ShownBitmaps,
    testing::Values(
        Shown{"gray1", "/DeviceGray", 1, {0xa0}, {}, {white, black, white}, mono},
        Shown{"gray1_inverted", "/DeviceGray", 1, {0xa0}, inverted, {black, white, black}, mono},
        Shown{"gray1_half", "/DeviceGray", 1, {0x80}, std::vector<double>{0.2, 0.6},
              {qRgb(153, 153, 153), qRgb(51, 51, 51)}, gray8},
        Shown{"gray2", "/DeviceGray", 2, {0x1b}, {},
              {black, qRgb(85, 85, 85), qRgb(170, 170, 170), white}, gray8},
        Shown{"gray4", "/DeviceGray", 4, {0x0f}, {}, {black, white}, gray8},
        Shown{"gray8_inverted", "/DeviceGray", 8, {0x00, 0xff}, inverted, {white, black}, gray8},
        Shown{"gray16", "/DeviceGray", 16, {0x00, 0x00, 0x80, 0x00, 0xff, 0xff}, {},
              {black, qRgb(128, 128, 128), white}, gray8},
        Shown{"rgb4", "/DeviceRGB", 4, {0xf0, 0x00, 0xf0}, {}, {red, green}, rgb888},
        Shown{"rgb8", "/DeviceRGB", 8, {1, 2, 3, 250, 251, 252}, {},
              {qRgb(1, 2, 3), qRgb(250, 251, 252)}, rgb888},
        Shown{"rgb16", "/DeviceRGB", 16, {0xff, 0xff, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff}, {},
              {red, blue}, rgb888},
        Shown{"cmyk8", "/DeviceCMYK", 8, {0, 0, 0, 0, 0, 0, 0, 255, 255, 0, 0, 0}, {},
              {white, black, cyan}, rgb888},
        Shown{"cmyk8_inverted", "/DeviceCMYK", 8, {255, 255, 255, 255, 255, 255, 255, 0},
              std::vector<double>{1, 0, 1, 0, 1, 0, 1, 0}, {white, black}, rgb888},
        Shown{"indexed1", "[/Indexed /DeviceRGB 1 <ff00000000ff>]", 1, {0x40}, {}, {red, blue},
              rgb888},
        Shown{"indexed1_inverted", "[/Indexed /DeviceRGB 1 <ff00000000ff>]", 1, {0x40},
              std::vector<double>{1, 0}, {blue, red}, rgb888},
        Shown{"indexed8_clamped", "[/Indexed /DeviceRGB 1 <ff00000000ff>]", 8, {0, 1, 200}, {},
              {red, blue, blue}, rgb888},
        Shown{"indexed2_gray", "[/Indexed /DeviceGray 3 <00ff8040>]", 2, {0x1b}, {},
              {black, white, qRgb(128, 128, 128), qRgb(64, 64, 64)}, rgb888},
        Shown{"indexed_cmyk", "[/Indexed /DeviceCMYK 0 <ff000000>]", 8, {0}, {}, {cyan}, rgb888},
        Shown{"icc_rgb", "ICC-RGB", 8, {255, 0, 0, 128, 128, 128}, {},
              {red, qRgb(128, 128, 128)}, rgb888, 1},
        Shown{"icc_gray16", "ICC-GRAY", 16, {0, 0, 0xff, 0xff}, {}, {black, white}, rgb888, 1},
        Shown{"lab8", "[/Lab << /WhitePoint [0.9642 1 0.8249] /Range [-128 127 -128 127] >>]", 8,
              {255, 128, 128, 0, 128, 128}, {}, {white, black}, rgb888, 2},
        Shown{"lab_decode", "[/Lab << /WhitePoint [0.9505 1 1.089] >>]", 8, {255, 0, 0},
              std::vector<double>{0, 100, 0, 0, 0, 0}, {white}, rgb888, 2},
        Shown{"indexed_lab",
              "[/Indexed [/Lab << /WhitePoint [0.9642 1 0.8249] /Range [-128 127 -128 127] >>] 0 "
              "<ff8080>]",
              8, {0}, {}, {white}, rgb888, 2}),
    [](const testing::TestParamInfo<Shown>& info) { return std::string(info.param.what); });

TEST(RawBitmapImage, RowsStartOnWholeBytes) {
    // 3 pixels of 1 bit in rows of one byte each: the second row starts on its own byte.
    auto bitmap = RawBitmap::make(3, 2, 1, ColorSpace::deviceGray(), std::nullopt,
                                  QByteArray("\xe0\x40", 2));
    ASSERT_TRUE(bitmap);
    const QImage image = bitmap->toImage();
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(0, 1), qRgb(0, 0, 0));
    // This pixel tells the layouts apart. The second row is 010 from the byte 0x40; had the bits
    // run on within 0xe0, the pixel would be black.
    EXPECT_EQ(image.pixel(1, 1), qRgb(255, 255, 255));

    // 3 RGB pixels of 4 bits: 4.5 bytes, so rows of 5.
    auto rgb = RawBitmap::make(3, 2, 4, ColorSpace::deviceRGB(), std::nullopt,
                               QByteArray("\x00\x00\x00\x00\x00\xf0\x00\x00\x00\x00", 10));
    ASSERT_TRUE(rgb);
    EXPECT_EQ(rgb->bytesPerRow(), 5);
    // The second row starts at byte 5, where the samples are f, 0, 0. Without the half byte of
    // filling it would start one sample earlier and show green.
    EXPECT_EQ(rgb->toImage().pixel(0, 1), qRgb(255, 0, 0));
}

TEST(RawBitmapImage, RetaggingKeepsThePixelsUnderAnotherSpace) {
    auto rgb = RawBitmap::make(1, 1, 8, ColorSpace::deviceRGB(), std::nullopt,
                               QByteArray("\xff\x00\x00", 3));
    ASSERT_TRUE(rgb);
    // Three components per pixel cannot be read as four, so nothing is returned and the original
    // stays usable for the calls below.
    EXPECT_FALSE(rgb->withColorSpace(ColorSpace::deviceCMYK()));
    // An Indexed space has one component, whatever its base has, so it does not fit RGB pixels
    // either.
    auto indexedFour = colorSpace(QPDFObjectHandle::parse("[/Indexed /DeviceRGB 0 <000000>]"));
    ASSERT_TRUE(indexedFour);
    EXPECT_FALSE(rgb->withColorSpace(*indexedFour));
    fixtures::PdfBuilder b;
    auto icc = spaceOf("ICC-RGB", b);
    auto tagged = rgb->withColorSpace(icc);
    ASSERT_TRUE(tagged);
    // The new bitmap refers to the very space it was given, and the samples still show as pure
    // red.
    EXPECT_EQ(tagged->colorSpace(), icc);
    EXPECT_EQ(tagged->toImage().pixel(0, 0), qRgb(255, 0, 0));
}
