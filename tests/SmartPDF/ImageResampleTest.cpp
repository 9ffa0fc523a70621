/*
 * Covers the functions that measure, resample, encode and rotate an image which has a size in
 * points and one or more representations in pixels. The images are built in memory, some without a
 * representation or with bytes that cannot be decoded, to reach the fallbacks. Part of what is
 * checked is the text printed to standard output, so those calls run inside a capture and their
 * results are taken out through a reference. Where a function should give its input back, the
 * tests compare the shared representations themselves and not their pixels.
 */
#include "SmartPDF/ImageEncoding.h"
#include "SmartPDF/ImageResample.h"
#include "SmartPDF/ImageRotation.h"

#include <gtest/gtest.h>

#include <string>

using Platform::Image;

namespace {

// Captures in gtest cannot be nested, so `run` must not call this function or start a capture of
// its own.
std::string captured(const std::function<void()>& run) {
    testing::internal::CaptureStdout();
    run();
    return testing::internal::GetCapturedStdout();
}

QImage filled(int w, int h, QImage::Format format = QImage::Format_RGB32, QRgb colour = qRgb(10, 200, 30)) {
    QImage image(w, h, format);
    image.fill(colour);
    return image;
}

}  // namespace

TEST(Resolution, FromTheFirstRepresentation) {
    EXPECT_DOUBLE_EQ(resolution(Image()), 72.0);
    EXPECT_DOUBLE_EQ(resolution(Image(QSizeF(100, 100))), 72.0);
    // Pixels wide * 72 / points wide: 2480 * 72 / 595.2 = 300. Without any representation there is
    // nothing to measure, and the answer is 72.
    EXPECT_NEAR(resolution(Image(filled(2480, 10), QSizeF(595.2, 2.4))), 300.0, 1e-9);
    EXPECT_NEAR(resolution(Image(filled(100, 10), QSizeF(70, 7))), 100 * 72.0 / 70, 1e-12);
    Image two(QSizeF(10, 10));
    two.addRepresentation(std::make_shared<const Platform::ImageRep>(filled(20, 20), QSizeF(10, 10)));
    two.addRepresentation(std::make_shared<const Platform::ImageRep>(filled(40, 40), QSizeF(10, 10)));
    // The first representation decides: 20 pixels over 10 points are 144 dpi, where the second
    // would give 288.
    EXPECT_DOUBLE_EQ(resolution(two), 144.0);
}

TEST(Resample, KeepsThePointSizeAndAveragesPixels) {
    // A fine checkerboard of black and white averages to mid grey, not to either colour.
    QImage checker(200, 100, QImage::Format_RGB32);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) checker.setPixel(x, y, (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    const Image input(checker, QSizeF(100, 50));  // 144 dpi
    // Going from 144 to 72 dpi halves each side, so one output pixel covers a 2 x 2 block with two
    // black and two white pixels, a mean of 127.5. Picking the nearest pixel would give 0 or 255,
    // far outside the tolerance of 10.
    const Image out = resample(input, 72);
    EXPECT_EQ(out.size(), QSizeF(100, 50));
    ASSERT_EQ(out.representations().size(), 1u);
    EXPECT_EQ(out.representations().front()->pixelsWide(), 100);
    EXPECT_EQ(out.representations().front()->pixelsHigh(), 50);
    EXPECT_NEAR(qGray(out.bitmap().pixel(50, 25)), 128, 10);
}

TEST(Resample, TruncatesTheTargetSize) {
    const Image input(filled(100, 100), QSizeF(99.9, 99.9));
    // 99.9 points * 36 / 72 = 49.95, which is cut to 49 and not rounded to 50.
    const Image out = resample(input, 36);  // 49.95 pixels
    EXPECT_EQ(out.representations().front()->pixelsWide(), 49);
}

TEST(Resample, GreyStaysGreyAndTransparencyBecomesWhite) {
    const Image grey(filled(100, 100, QImage::Format_Grayscale8, qRgb(90, 90, 90)), QSizeF(50, 50));
    EXPECT_EQ(resample(grey, 72).bitmap().format(), QImage::Format_Grayscale8);

    // The clear pixels are black underneath, so dropping the alpha without painting on white would
    // turn them black.
    const Image clear(filled(100, 100, QImage::Format_ARGB32, qRgba(0, 0, 0, 0)), QSizeF(50, 50));
    const QImage out = resample(clear, 72).bitmap();
    EXPECT_FALSE(out.hasAlphaChannel());
    EXPECT_EQ(out.pixel(10, 10), qRgb(255, 255, 255));
}

TEST(Resample, FallsBackToTheSourceWhenNothingCanBeDrawn) {
    struct Case {
        Image image;
        int dpi;
        // Whether the second line is printed too. It is when there is a representation to fall
        // back on, and not for the image that has none.
        bool planB;
    };
    const Image normal(filled(10, 10), QSizeF(10, 10));
    const Image broken(Platform::ImageRep::encoded("xx", Platform::ImageKind::Png, QSize(10, 10), QSizeF(10, 10)),
                       QSizeF(10, 10));
    for (const Case& c : {Case{normal, 0, true}, Case{normal, -72, true}, Case{broken, 72, true},
                          Case{Image(QSizeF(10, 10)), 72, false}}) {
        Image out;
        const std::string text = captured([&] { out = resample(c.image, c.dpi); });
        // rfind() with position 0 can only match at the start, so this asks whether the text
        // begins with the line.
        EXPECT_EQ(text.rfind("Error getting the image\n", 0), 0u) << text;
        EXPECT_EQ(text.find("Error getting the image Plan B\n") != std::string::npos, c.planB) << text;
        // Compares pointers: the result has to hold the source's own representations, not redrawn
        // copies.
        EXPECT_EQ(out.representations(), c.image.representations());
    }
}

TEST(Resample, FallsBackToAnotherRepresentationThatCanBeDrawn) {
    Image image(QSizeF(10, 10));
    image.addRepresentation(Platform::ImageRep::encoded("xx", Platform::ImageKind::Png, QSize(10, 10), QSizeF(10, 10)));
    image.addRepresentation(std::make_shared<const Platform::ImageRep>(filled(40, 40), QSizeF(10, 10)));
    Image out;
    // The first representation cannot be decoded, so the second is drawn: 10 points at 144 dpi
    // make 20 pixels from its 40. Only the first line is printed, as the fallback succeeds.
    const std::string text = captured([&] { out = resample(image, 144); });
    EXPECT_EQ(text, "Error getting the image\n");
    EXPECT_EQ(out.representations().front()->pixelsWide(), 20);
    EXPECT_EQ(out.size(), QSizeF(10, 10));
}

TEST(JpegData, FactorOutsideTheRangeIsReportedAndEncoded) {
    const Image image(filled(16, 16), QSizeF(16, 16));
    struct Case {
        double factor;
        const char* line;  // nullptr: nothing printed
    };
    // A factor out of range is reported but does not stop the encoding, so all five cases give
    // data. The range leaves out 0 and includes 1.
    for (const Case c : {Case{0, "Only values between >0 and <=1 allowed, received 0\n"},
                         Case{1.5, "Only values between >0 and <=1 allowed, received 1.5\n"},
                         Case{-0.25, "Only values between >0 and <=1 allowed, received -0.25\n"},
                         Case{0.25, nullptr}, Case{1, nullptr}}) {
        std::optional<QByteArray> jpeg;
        const std::string text = captured([&] { jpeg = jpegData(image, c.factor); });
        EXPECT_EQ(text, c.line ? c.line : "") << c.factor;
        EXPECT_TRUE(jpeg.has_value()) << c.factor;
    }
}

TEST(ImageData, NoneWithoutABitmap) {
    EXPECT_FALSE(pngData(Image(QSizeF(10, 10))).has_value());
    EXPECT_FALSE(jpegData(Image(QSizeF(10, 10)), 0.5).has_value());
    const std::optional<QByteArray> png = pngData(Image(filled(8, 8), QSizeF(4, 4)));
    ASSERT_TRUE(png.has_value());
    // The letter P is no hex digit, so the escape ends after 89 and the four bytes are the start
    // of the PNG signature.
    EXPECT_TRUE(png->startsWith("\x89PNG"));
}

TEST(Rotated, TurnsByQuarterTurnsWithItsLines) {
    // 4 x 2 pixels, the top-left one red.
    QImage source = filled(4, 2, QImage::Format_RGB32, qRgb(255, 255, 255));
    source.setPixel(0, 0, qRgb(255, 0, 0));
    const Image input(source, QSizeF(2, 1));
    struct Case {
        int degrees;
        const char* lines;
        QSize size;    // empty: unchanged
        QPoint red;
    };
    // Full turns are taken off, the remainder is cut to whole quarters and the sign is kept: 450
    // gives level 1, 135 also gives 1, 45 gives 0 and -270 gives -3. Levels -3 and 1 are the same
    // turn to the right. That turn moves the red pixel of the 4 x 2 image from (0, 0) to (1, 0) of
    // a 2 x 4 one; a turn to the left moves it to (0, 3).
    for (const Case& c : {Case{450, "level 1\nright\norientation 6\n", {2, 4}, {1, 0}},
                          Case{90, "level 1\nright\norientation 6\n", {2, 4}, {1, 0}},
                          Case{-90, "level -1\nleft\norientation 8\n", {2, 4}, {0, 3}},
                          Case{270, "level 3\nleft\norientation 8\n", {2, 4}, {0, 3}},
                          Case{-270, "level -3\nright\norientation 6\n", {2, 4}, {1, 0}},
                          Case{180, "level 2\ndown\norientation 3\n", {4, 2}, {3, 1}},
                          Case{135, "level 1\nright\norientation 6\n", {2, 4}, {1, 0}},
                          Case{360, "level 0\n", {}, {}}, Case{45, "level 0\n", {}, {}}}) {
        Image out;
        const std::string text = captured([&] { out = rotated(input, c.degrees); });
        EXPECT_EQ(text, c.lines) << c.degrees;
        // A QSize made from {} is invalid and so counts as empty. At level 0 the input's
        // representations come back as they are.
        if (c.size.isEmpty()) {
            EXPECT_EQ(out.representations(), input.representations()) << c.degrees;
            continue;
        }
        EXPECT_EQ(out.bitmap().size(), c.size) << c.degrees;
        // The turned image has one point a pixel: the input's 2 x 1 points are not kept, and 4 x 2
        // pixels become 2 x 4 points.
        EXPECT_EQ(out.size(), QSizeF(c.size)) << c.degrees;
        EXPECT_EQ(out.bitmap().pixel(c.red), qRgb(255, 0, 0)) << c.degrees;
    }
}

TEST(Rotated, WithoutABitmapGivesTheImageBack) {
    const Image empty(QSizeF(5, 5));
    Image out;
    // Run in a capture only to keep the printed lines out of the test log; the text is not
    // checked.
    captured([&] { out = rotated(empty, 90); });
    EXPECT_EQ(out.size(), QSizeF(5, 5));
    EXPECT_TRUE(out.representations().empty());
}
