/*
 * Encodes small synthetic bitmaps to PNG and JPEG and checks the bytes in two ways. Header fields
 * are read straight from the encoded data at fixed offsets or through each format's scan, and the
 * pixels are checked by decoding through ImageDecoder. PNG must return the same pixels, while the
 * JPEG checks allow for loss. Input that cannot be encoded has to give an empty byte array.
 */
#include "Platform/ImageDecoder.h"
#include "Platform/ImageJpeg.h"
#include "Platform/ImagePng.h"

#include <QColor>

#include <gtest/gtest.h>

namespace Jpeg = Platform::ImageJpeg;
namespace Png = Platform::ImagePng;

namespace {

QImage filled(QImage::Format format, QColor colour, QSize size = {16, 16}) {
    QImage image(size, format);
    image.fill(colour);
    return image;
}

// Byte 25 follows the 8-byte signature, the IHDR length and type (4 + 4), width and height (4 + 4)
// and the bit depth (1). The array must hold at least 26 bytes, so callers check for an empty
// result first.
int pngColourType(const QByteArray& png) { return quint8(png[25]); }

// The luma and chroma sampling factors of the JPEG's frame.
QByteArray jpegFrame(const QByteArray& jpeg) {
    const qsizetype at = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
    return at < 0 ? QByteArray() : jpeg.mid(at, 19);
}

}  // namespace

TEST(ImagePng, KeepsTheBitmapsChannelsAndPixels) {
    struct Case {
        QImage::Format format;
        int colourType;
    };
    for (const Case c : {Case{QImage::Format_Grayscale8, 0}, Case{QImage::Format_RGB32, 2},
                         Case{QImage::Format_ARGB32, 6}}) {
        QImage source = filled(c.format, QColor(30, 60, 90, 255), {17, 9});
        // Only the ARGB case gets a half-transparent pixel. The other two formats hold no alpha,
        // so their odd pixel stays opaque.
        source.setPixelColor(3, 4, QColor(200, 100, 50, c.colourType == 6 ? 128 : 255));
        const QByteArray png = Png::encode(source, 144);
        ASSERT_FALSE(png.isEmpty());
        EXPECT_EQ(pngColourType(png), c.colourType);
        auto info = Png::scan(png);
        ASSERT_TRUE(info && info->complete && info->hasDensity);
        // PNG stores density as whole pixels per metre: 144 dpi is 5669.29, stored as 5669, which
        // reads back as about 143.993. Hence the tolerance.
        EXPECT_NEAR(info->dpiX, 144, 0.01);
        auto back = Platform::ImageDecoder::decode(png);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->bitmap.convertToFormat(QImage::Format_ARGB32),
                  source.convertToFormat(QImage::Format_ARGB32));  // lossless
    }
}

TEST(ImagePng, EveryLevelAndFilterChoiceDecodesTheSame) {
    QImage source = filled(QImage::Format_RGB32, Qt::white, {64, 32});
    // A diagonal that wraps to the top at x = 32. At x = 63 the channels are 252 and 3, so they
    // stay within a byte.
    for (int x = 0; x < 64; ++x) source.setPixel(x, x % 32, qRgb(x * 4, 0, 255 - x * 4));
    for (int level : {1, 6, 9})
        for (int filters : {-1, 8, 16, 32, 64, 128, 248}) {
            // 248 is the sum of the five single values 8, 16, 32, 64 and 128, so the filters are
            // tried one by one and all together.
            auto back = Platform::ImageDecoder::decode(Png::encode(source, 72, {level, filters}));
            ASSERT_TRUE(back.has_value());
            EXPECT_EQ(back->bitmap, source);
        }
}

TEST(ImagePng, NullBitmapGivesNothing) {
    EXPECT_TRUE(Png::encode(QImage(), 72).isEmpty());
}

TEST(ImageJpeg, IsBaselineWithOneComponentForGreyAnd420ForColour) {
    const QByteArray grey = Jpeg::encode(filled(QImage::Format_Grayscale8, Qt::gray), 80, 150);
    const QByteArray colour = Jpeg::encode(filled(QImage::Format_RGB32, Qt::red), 80, 150);
    const QByteArray greyFrame = jpegFrame(grey), colourFrame = jpegFrame(colour);
    ASSERT_FALSE(greyFrame.isEmpty());  // SOF0: baseline
    ASSERT_FALSE(colourFrame.isEmpty());
    // Offsets count from the marker: 2 bytes marker, 2 length, 1 precision, 4 height and width, so
    // the component count is at 9. Components follow in 3 bytes each with the sampling factors
    // second, at 10 + 1 = 11 and 13 + 1 = 14.
    EXPECT_EQ(int(greyFrame[9]), 1);
    EXPECT_EQ(int(colourFrame[9]), 3);
    EXPECT_EQ(quint8(colourFrame[11]), 0x22);  // luma 2x2: chroma at a quarter
    EXPECT_EQ(quint8(colourFrame[14]), 0x11);
    auto info = Jpeg::scan(colour);
    ASSERT_TRUE(info && info->complete);
    EXPECT_EQ(info->densityUnit, 1);
    EXPECT_EQ(info->densityX, 150);
    auto back = Platform::ImageDecoder::decode(grey);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->bitmap.format(), QImage::Format_Grayscale8);
}

TEST(ImageJpeg, TransparentAreasAreWhite) {
    QImage source = filled(QImage::Format_ARGB32, QColor(0, 0, 0, 0));
    source.setPixelColor(0, 0, QColor(0, 0, 0, 255));
    auto back = Platform::ImageDecoder::decode(Jpeg::encode(source, 90, 72));
    ASSERT_TRUE(back.has_value());
    // The transparent pixels are black underneath, so merely dropping alpha would give 0 here.
    // Pixel (12, 12) lies in another 8x8 luma block than the black corner, which keeps that
    // corner's compression ripple away.
    EXPECT_GT(qGray(back->bitmap.pixel(12, 12)), 245);
}

TEST(ImageJpeg, QualityChangesTheSizeAndTooLargeImagesFail) {
    QImage noise(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) noise.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * y) % 256, (y * 53) % 256));
    EXPECT_LT(Jpeg::encode(noise, 10, 72).size(), Jpeg::encode(noise, 95, 72).size());
    // A JPEG frame stores its width in 16 bits, at most 65535, so 70000 cannot be written.
    EXPECT_TRUE(Jpeg::encode(filled(QImage::Format_Grayscale8, Qt::white, {70000, 1}), 50, 72).isEmpty());
    EXPECT_TRUE(Jpeg::encode(QImage(), 50, 72).isEmpty());
}
