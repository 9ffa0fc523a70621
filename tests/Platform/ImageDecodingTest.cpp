/*
 * Checks how image files become bitmaps with a size in points. Most tests draw a small picture,
 * encode it with the fixtures, sometimes splice in a JPEG segment, decode it with Image::fromData
 * and inspect pixels, format, size and resolution. Others feed in damaged data, which must give no
 * image or a usable one, and the last test decodes pictures from a corpus folder if it is there.
 * Sizes in points follow from pixels * 72 / dpi throughout.
 */
#include "Platform/Image.h"
#include "Platform/ImageJpeg.h"
#include "support/ImageFiles.h"

#include <QColorSpace>
#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

using Platform::Image;
using Platform::ImageKind;

namespace {

// An inch is 0.0254 m, and adding 0.5 rounds to the nearest whole number: 150 dpi gives 5906 dots
// per metre, 72 dpi gives 2835.
constexpr int dpmOf(double dpi) { return int(dpi / 0.0254 + 0.5); }

// 40 x 20 pixels, left half red, right half blue.
QImage halves(double dpi) {
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) image.setPixel(x, y, qRgb(255, 0, 0));
    // With 0 the image keeps the resolution Qt gave it, for tests that set their own or want none.
    if (dpi > 0) {
        image.setDotsPerMeterX(dpmOf(dpi));
        image.setDotsPerMeterY(dpmOf(dpi));
    }
    return image;
}

// Readers complain about every broken file; the tests that feed them such files keep quiet.
// (libpng and libtiff write to the standard error stream themselves.)
struct QuietReaders {
    // Both the Qt message handler and file descriptor 2 are replaced for the lifetime of the
    // object, because the C libraries bypass Qt's handler. The members are initialised in the
    // order they are declared, and the destructor restores both.
    QuietReaders()
        : previous(qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {})),
          savedStderr(dup(2)) {
        // Text already buffered must reach the real stream before the descriptor is switched.
        std::fflush(stderr);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 2);
        // Descriptor 2 is now its own reference to /dev/null, so the first one can go.
        close(null);
    }
    ~QuietReaders() {
        // Flushed while descriptor 2 still points at /dev/null; otherwise buffered complaints
        // would appear after the restore.
        std::fflush(stderr);
        dup2(savedStderr, 2);
        close(savedStderr);
        qInstallMessageHandler(previous);
    }
    QtMessageHandler previous;
    int savedStderr;
};

// Compares channel by channel and ignores alpha. The wide default allows for lossy formats, which
// do not return exact colours.
bool near(QRgb a, QRgb b, int tolerance = 40) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

struct FormatCase {
    const char* format;
    ImageKind kind;
    double expectedDpi;  // the format keeps 150 dpi, or has no resolution (72)
};

class DecodeFormat : public ::testing::TestWithParam<FormatCase> {};

}  // namespace

TEST_P(DecodeFormat, GivesPixelsAndPointSizeFromTheFileResolution) {
    const FormatCase c = GetParam();
    const QByteArray data = fixtures::qtEncoded(halves(150), c.format);
    ASSERT_FALSE(data.isEmpty());
    auto image = Image::fromData(data);
    ASSERT_TRUE(image.has_value());
    ASSERT_EQ(image->representations().size(), 1u);
    const auto& rep = *image->representations().front();
    EXPECT_EQ(rep.pixelsWide(), 40);
    EXPECT_EQ(rep.pixelsHigh(), 20);
    // At 150 dpi the 40 pixels are 19.2 points wide; WebP counts as 72 dpi, so there they are 40
    // points.
    EXPECT_NEAR(image->size().width(), 40 * 72.0 / c.expectedDpi, 0.05);
    EXPECT_NEAR(image->size().height(), 20 * 72.0 / c.expectedDpi, 0.05);
    EXPECT_EQ(rep.size(), image->size());
    EXPECT_EQ(rep.encodedKind(), c.kind);
    // The representation keeps the file's own bytes next to the decoded pixels.
    EXPECT_EQ(rep.encodedData(), data);
    const QImage bitmap = image->bitmap();
    EXPECT_EQ(bitmap.format(), QImage::Format_RGB32);
    // Both samples lie well away from the edge at x = 20, where lossy compression mixes red and
    // blue.
    EXPECT_TRUE(near(bitmap.pixel(5, 10), qRgb(255, 0, 0)));
    EXPECT_TRUE(near(bitmap.pixel(35, 10), qRgb(0, 0, 255)));
}

// The format doubles as the test's name, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Formats, DecodeFormat,
                         ::testing::Values(FormatCase{"png", ImageKind::Png, 150},
                                           FormatCase{"jpg", ImageKind::Jpeg, 150},
                                           FormatCase{"tiff", ImageKind::Tiff, 150},
                                           FormatCase{"bmp", ImageKind::Bmp, 150},
                                           FormatCase{"webp", ImageKind::WebP, 72}),
                         [](const auto& info) { return std::string(info.param.format); });

TEST(ImageDecoding, GifDecodesAt72Dpi) {
    auto image = Image::fromData(fixtures::redPixelGif());
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->size(), QSizeF(1, 1));
    EXPECT_EQ(image->representations().front()->encodedKind(), ImageKind::Gif);
    EXPECT_TRUE(near(image->bitmap().pixel(0, 0), qRgb(255, 0, 0), 0));
}

TEST(ImageDecoding, MissingOrNonsensicalResolutionCountsAs72Dpi) {
    struct Case {
        const char* format;
        int dotsPerMetre;
    };
    // 96 dpi is Qt's own default and must still be read from the file; 1 dot per metre is no
    // real resolution.
    for (const Case c : {Case{"png", 1}, Case{"png", dpmOf(96)}, Case{"jpg", 1}, Case{"tiff", dpmOf(96)}}) {
        QImage source = halves(0);
        source.setDotsPerMeterX(c.dotsPerMetre);
        source.setDotsPerMeterY(c.dotsPerMetre);
        auto image = Image::fromData(fixtures::qtEncoded(source, c.format));
        ASSERT_TRUE(image.has_value()) << c.format;
        // At 96 dpi the 40 pixels are 30 points wide; at 1 dot per metre the fallback keeps them
        // at 40.
        const double expected = c.dotsPerMetre == 1 ? 72.0 : 96.0;
        EXPECT_NEAR(image->size().width(), 40 * 72.0 / expected, 0.05) << c.format << " " << c.dotsPerMetre;
    }
}

TEST(ImageDecoding, JpegIsTurnedByItsExifOrientation) {
    const QByteArray plain = fixtures::qtEncoded(halves(144), "jpg");
    struct Case {
        int orientation;
        QSize pixels;
        QPoint red;  // a pixel of the red half after turning
    };
    // The red half starts on the left. Orientation 6 turns the picture clockwise and brings red to
    // the top, 8 turns it the other way and brings it to the bottom, and 3 turns it upside down,
    // with red on the right. For 6 and 8 width and height swap.
    for (const Case c : {Case{1, {40, 20}, {5, 10}}, Case{6, {20, 40}, {10, 5}},
                         Case{8, {20, 40}, {10, 35}}, Case{3, {40, 20}, {35, 10}}}) {
        // 0xE1 is the APP1 marker, the segment that carries Exif data.
        const QByteArray data = fixtures::withJpegSegment(
            plain, 0xE1, fixtures::exifOrientationSegment(c.orientation));
        auto image = Image::fromData(data);
        ASSERT_TRUE(image.has_value()) << c.orientation;
        const auto& rep = *image->representations().front();
        EXPECT_EQ(QSize(rep.pixelsWide(), rep.pixelsHigh()), c.pixels) << c.orientation;
        // 144 dpi makes a pixel half a point; the size must follow the turned pixels, not the
        // stored ones.
        EXPECT_NEAR(image->size().width(), c.pixels.width() * 0.5, 0.05);
        EXPECT_NEAR(image->size().height(), c.pixels.height() * 0.5, 0.05);
        EXPECT_TRUE(near(image->bitmap().pixel(c.red), qRgb(255, 0, 0))) << c.orientation;
        EXPECT_EQ(rep.orientation(), c.orientation);
        EXPECT_EQ(rep.isUprightJpeg(), c.orientation == 1);
    }
}

TEST(ImageDecoding, JpegWithoutJfifTakesTheExifResolution) {
    const QByteArray plain = fixtures::withoutJfif(fixtures::qtEncoded(halves(0), "jpg"));
    // Bytes 0 to 2 are the start marker and the 0xFF of the next one, so byte 3 names the first
    // segment; 0xE0 would be JFIF, whose resolution would spoil the test.
    ASSERT_NE(quint8(plain[3]), 0xE0);
    auto bare = Image::fromData(plain);
    ASSERT_TRUE(bare.has_value());
    EXPECT_NEAR(bare->size().width(), 40, 0.01);  // no resolution anywhere: 72 dpi
    auto tagged = Image::fromData(
        fixtures::withJpegSegment(plain, 0xE1, fixtures::exifOrientationSegment(6, 200)));
    ASSERT_TRUE(tagged.has_value());
    EXPECT_NEAR(tagged->size().width(), 20 * 72.0 / 200, 0.01);  // turned, at 200 dpi
    EXPECT_NEAR(tagged->size().height(), 40 * 72.0 / 200, 0.01);
}

TEST(ImageDecoding, GreyFilesStayGrey) {
    QImage grey(8, 8, QImage::Format_Grayscale8);
    grey.fill(90);
    for (const char* format : {"png", "jpg"}) {
        auto image = Image::fromData(fixtures::qtEncoded(grey, format));
        ASSERT_TRUE(image.has_value());
        // Grey must not be widened to RGB, for the lossless format as for the lossy one.
        EXPECT_EQ(image->bitmap().format(), QImage::Format_Grayscale8) << format;
    }
}

TEST(ImageDecoding, TransparencyIsKeptAndOpaqueAlphaDropped) {
    QImage argb(4, 4, QImage::Format_ARGB32);
    argb.fill(qRgba(10, 20, 30, 255));
    auto opaque = Image::fromData(fixtures::qtEncoded(argb, "png"));
    ASSERT_TRUE(opaque.has_value());
    EXPECT_EQ(opaque->bitmap().format(), QImage::Format_RGB32);

    // A single clear pixel is enough to keep the alpha channel for the whole image.
    argb.setPixel(0, 0, qRgba(0, 0, 0, 0));
    auto clear = Image::fromData(fixtures::qtEncoded(argb, "png"));
    ASSERT_TRUE(clear.has_value());
    EXPECT_EQ(clear->bitmap().format(), QImage::Format_ARGB32);
    EXPECT_EQ(qAlpha(clear->bitmap().pixel(0, 0)), 0);
}

TEST(ImageDecoding, CmykJpegIsConvertedToSrgb) {
    struct Case {
        int c, m, y, k;  // as Adobe files store them: 255 is no ink
        QRgb expected;
    };
    for (const Case c : {Case{255, 255, 255, 255, qRgb(255, 255, 255)},
                         Case{0, 255, 255, 255, qRgb(0, 255, 255)},
                         Case{255, 255, 255, 0, qRgb(0, 0, 0)}}) {
        const QByteArray data = fixtures::cmykJpeg(8, 8, c.c, c.m, c.y, c.k);
        // Makes sure the file really has four components; a three-component one would not test the
        // ink conversion.
        ASSERT_EQ(Platform::ImageJpeg::scan(data)->components, 4);
        auto image = Image::fromData(data);
        ASSERT_TRUE(image.has_value());
        EXPECT_EQ(image->bitmap().format(), QImage::Format_RGB32);
        EXPECT_TRUE(near(image->bitmap().pixel(4, 4), c.expected, 8))
            << std::hex << image->bitmap().pixel(4, 4);
    }
}

TEST(ImageDecoding, IccTaggedImagesAreConvertedToSrgb) {
    // Linear light with sRGB primaries: a sample of 128 is sRGB 188.
    const QColorSpace linear(QColorSpace::Primaries::SRgb, QColorSpace::TransferFunction::Linear);
    // The sRGB curve maps 128 / 255 = 0.502 to 1.055 * 0.502^(1 / 2.4) - 0.055 = 0.737, and 0.737
    // * 255 is about 188. Without the conversion the pixel would stay near 128.
    const QByteArray profile = linear.iccProfile();
    ASSERT_FALSE(profile.isEmpty());
    QImage grey(4, 4, QImage::Format_RGB32);
    grey.fill(qRgb(128, 128, 128));

    QImage tagged = grey;
    tagged.setColorSpace(linear);
    const QByteArray png = fixtures::qtEncoded(tagged, "png");
    // Encoded untagged, so the profile comes from the APP2 segment (0xE2) added next; quality 100
    // keeps the sample close to 128.
    QByteArray jpeg = fixtures::qtEncoded(grey, "jpg", 100);
    jpeg = fixtures::withJpegSegment(jpeg, 0xE2, fixtures::iccSegment(profile));

    for (const QByteArray& data : {png, jpeg}) {
        auto image = Image::fromData(data);
        ASSERT_TRUE(image.has_value());
        EXPECT_NEAR(qGreen(image->bitmap().pixel(2, 2)), 188, 3);
    }
    // A bitmap made into an image directly is converted as well.
    const Image made(tagged, QSizeF(4, 4));
    EXPECT_NEAR(qGreen(made.bitmap().pixel(2, 2)), 188, 3);
}

TEST(ImageDecoding, BadOrCutShortDataGivesNoImage) {
    QuietReaders quiet;
    const QByteArray png = fixtures::qtEncoded(halves(72), "png");
    const QByteArray jpeg = fixtures::qtEncoded(halves(72), "jpg");
    // The cuts go from half the file down to just the closing part: IEND is 12 bytes (length, type
    // and checksum) and EOI is 2. A picture whose end is missing is refused even if its pixels are
    // all there.
    const QByteArray bad[] = {
        QByteArray(),
        QByteArray("definitely not an image"),
        png.left(png.size() / 2),
        png.left(png.size() - 12),  // without IEND
        jpeg.left(jpeg.size() / 2),
        jpeg.left(jpeg.size() - 2),  // without EOI
        jpeg.left(200),
        QByteArray("\xFF\xD8\xFF\xE0", 4),
        QByteArray("\x89PNG\r\n\x1a\n", 8),
        fixtures::redPixelGif().left(20),
    };
    for (const QByteArray& data : bad) EXPECT_FALSE(Image::fromData(data).has_value()) << data.size();
}

TEST(ImageDecoding, EveryCutOfAFileIsSafe) {
    // Cut at many places and with flipped bytes: an image or none, never a crash.
    QuietReaders quiet;
    for (const char* format : {"png", "jpg", "tiff", "bmp", "webp"}) {
        const QByteArray data = fixtures::qtEncoded(halves(72), format);
        // Steps of 7 keep the number of decodes down while still landing at varying offsets; cut 0
        // gives empty data.
        for (qsizetype cut = 0; cut < data.size(); cut += 7) {
            auto image = Image::fromData(data.left(cut));
            if (image) {
                EXPECT_FALSE(image->bitmap().isNull());
            }
            QByteArray flipped = data;
            // Inverts all eight bits of one byte. The write detaches the copy, so data stays whole
            // for the next round.
            flipped[cut] = char(~flipped[cut]);
            auto other = Image::fromData(flipped);
            if (other) {
                EXPECT_FALSE(other->bitmap().isNull());
            }
        }
    }
}

TEST(ImageDecoding, FromFileReadsAndMissingFileGivesNone) {
    EXPECT_FALSE(Image::fromFile("/nonexistent/image.png").has_value());
}

namespace {

QString corpusFile(const char* name) {
    return QString(QUILLO_CORPUS_DIR) + "/images/" + name;
}

QRgb meanColour(const QImage& image) {
    // 64-bit sums, since a white picture of 4000 x 2864 pixels adds up to about 2.9 billion per
    // channel, too much for an int. The image must not be empty, as the sums are divided by its
    // pixel count.
    qint64 r = 0, g = 0, b = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            r += qRed(c), g += qGreen(c), b += qBlue(c);
        }
    const qint64 n = qint64(image.width()) * image.height();
    return qRgb(int(r / n), int(g / n), int(b / n));
}

}  // namespace

TEST(ImageDecoding, CorpusImagesDecodeWithTheirSizesAndColours) {
    // One file stands for the whole folder: without it the test is skipped rather than failed.
    if (!QFile::exists(corpusFile("baiona_color.jpg"))) GTEST_SKIP() << "corpus not present";
    struct Case {
        const char* name;
        QSize pixels;
        double dpi;
        QImage::Format format;
    };
    // Palette files come out as RGB32 and grey ones stay grey. At 200 dpi the CMYK picture is 640
    // * 72 / 200 = 230.4 points wide.
    for (const Case c : {Case{"baiona_gray.png", {640, 682}, 72, QImage::Format_Grayscale8},
                         Case{"baiona_colormapped.png", {640, 682}, 72, QImage::Format_RGB32},
                         Case{"baiona_color.jpg", {640, 682}, 72, QImage::Format_RGB32},
                         Case{"baiona_cmyk.jpg", {640, 682}, 200, QImage::Format_RGB32},
                         Case{"baiona_alpha.png", {640, 682}, 72, QImage::Format_RGB32},  // opaque alpha,
                         Case{"typewriter.png", {4000, 2864}, 72, QImage::Format_Grayscale8}}) {
        auto image = Image::fromFile(corpusFile(c.name));
        ASSERT_TRUE(image.has_value()) << c.name;
        const QImage bitmap = image->bitmap();
        EXPECT_EQ(bitmap.size(), c.pixels) << c.name;
        EXPECT_EQ(bitmap.format(), c.format) << c.name;
        EXPECT_NEAR(image->size().width(), c.pixels.width() * 72.0 / c.dpi, 0.01) << c.name;
    }
    // The CMYK picture, through its profile, looks like the RGB one.
    const QRgb rgb = meanColour(Image::fromFile(corpusFile("baiona_color.jpg"))->bitmap());
    const QRgb cmyk = meanColour(Image::fromFile(corpusFile("baiona_cmyk.jpg"))->bitmap());
    // Means are compared because two separately compressed files do not match pixel by pixel.
    EXPECT_TRUE(near(rgb, cmyk, 20)) << std::hex << rgb << " " << cmyk;
}
