/*
 * Checks how squeeze() brings an image down to a mode's resolution, encodes it as PNG and as JPEG,
 * and answers the smaller encoding with its byte count. The squeeze tests build a synthetic input,
 * run the squeeze with stdout captured, and then look at the returned image, count or mode, and in
 * several cases at the printed lines. Tests of real encoding use the standard encoders; tests of
 * the choice and of failures pass lambdas whose sizes are known beforehand. Where no encoding is
 * chosen, the mode stays undefined.
 */
#include "Platform/ImageJpeg.h"
#include "SmartPDF/ImageResample.h"
#include "SmartPDF/ImageSqueeze.h"
#include "SmartPDF/SmartPDFSqueezeMode.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>

using Platform::Image;
using testing::HasSubstr;

namespace {

// Only resolution and quality vary between tests. Quality is given in percent: 80 reaches the JPEG
// encoder as 0.8.
SmartPDFSqueezeModePtr mode(int dpi, int quality) {
    return SmartPDFSqueezeMode::create(dpi, quality, SmartPDFSqueezeColors::colors,
                                       SmartPDFSqueezeMethod::best, "test", "Test");
}

// Text-like strokes on white over a coloured gradient box.
QImage page(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = h / 2; y < h * 3 / 4; ++y)
        for (int x = w / 4; x < w * 3 / 4; ++x) image.setPixel(x, y, qRgb(x % 256, y % 256, 128));
    // Every twelfth row gets dashes: (x / 5) % 3 is zero for 5 pixels in 15, so 10 black pixels
    // alternate with 5 white ones.
    for (int y = h / 10; y < h / 3; y += 12)
        for (int x = w / 10; x < w * 9 / 10; ++x)
            if ((x / 5) % 3) image.setPixel(x, y, qRgb(0, 0, 0));
    return image;
}

// googletest allows one stdout capture at a time, so calls to this must not be nested. Results
// leave the callback through variables it captures by reference.
std::string captured(const std::function<void()>& run) {
    testing::internal::CaptureStdout();
    run();
    return testing::internal::GetCapturedStdout();
}

// The encoders ignore the image and return filler of the requested length, so a test decides which
// one wins. The filler cannot be decoded as an image. Sizes are captured by value because the
// lambdas outlive this call.
SqueezeEncoders fixed(qsizetype pngSize, qsizetype jpegSize) {
    return {[pngSize](const Image&) { return std::optional<QByteArray>(QByteArray(pngSize, 'p')); },
            [jpegSize](const Image&, double) { return std::optional<QByteArray>(QByteArray(jpegSize, 'j')); }};
}

}  // namespace

TEST(ImageSqueeze, WithoutAModeAnswersTheInputUncounted) {
    const Image input(page(40, 40), QSizeF(40, 40));
    SmartImageMeta result;
    const std::string out = captured([&] { result = squeeze(input, nullptr); });
    // Compares the representations themselves, not their pixels: the input's own one must come
    // back.
    EXPECT_EQ(result.image.representations().front(), input.representations().front());
    EXPECT_EQ(result.count, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(result.mode, SmartImageMetaMode::undefined);
    EXPECT_THAT(out, HasSubstr("Result SmartImageMeta("));
    EXPECT_THAT(out, HasSubstr("count: 9223372036854775807, mode: undefined)"));
}

// 2480 pixels over 595.2 points is 300 dpi. At 144 dpi each point gets two pixels, so 1190.4 x
// 1683.84 is expected as 1190 x 1683, with the fractions dropped rather than rounded. The size in
// points must not follow that truncation.
TEST(ImageSqueeze, A4At300DpiUnder144DpiIsResampledAtTheSamePointSize) {
    const QSizeF a4(595.2, 841.92);
    const Image input(page(2480, 3508), a4);
    SmartImageMeta result;
    const std::string out = captured([&] { result = squeeze(input, mode(144, 50)); });
    const auto& rep = *result.image.representations().front();
    EXPECT_EQ(rep.pixelsWide(), 1190);
    EXPECT_EQ(rep.pixelsHigh(), 1683);
    EXPECT_EQ(result.image.size(), a4);
    EXPECT_EQ(rep.size(), a4);
    // The winner is the smaller of the two, decoded, with its bytes kept.
    ASSERT_NE(result.mode, SmartImageMetaMode::undefined);
    // The count has to be the length of the bytes actually kept, and their kind has to agree with
    // the reported mode.
    EXPECT_EQ(result.count, rep.encodedData().size());
    EXPECT_EQ(rep.encodedKind(), result.mode == SmartImageMetaMode::jpg ? Platform::ImageKind::Jpeg
                                                                        : Platform::ImageKind::Png);
    EXPECT_FALSE(result.image.bitmap().isNull());
    EXPECT_THAT(out, HasSubstr("Size png = "));
    EXPECT_THAT(out, HasSubstr("Size jpg = "));
    EXPECT_THAT(out, HasSubstr("Result SmartImageMeta("));
    EXPECT_LT(out.find("Size png = "), out.find("Size jpg = "));
}

TEST(ImageSqueeze, IsNeverEnlargedNorResampledAtItsOwnResolution) {
    struct Case {
        int pixels;   // over 100 points
        int modeDpi;
    };
    for (const Case c : {Case{200, 144}, Case{100, 144}}) {  // 144 and 72 dpi
        const Image input(page(c.pixels, c.pixels), QSizeF(100, 100));
        SmartImageMeta result;
        // The filler bytes cannot replace the image, so the width checked below is that of the
        // squeeze's own image, not of a decoded result.
        captured([&] { result = squeeze(input, mode(c.modeDpi, 50), fixed(10, 20)); });
        EXPECT_EQ(result.image.representations().front()->pixelsWide(), c.pixels);
    }
}

TEST(ImageSqueeze, ChoosesTheSmallerEncodingAndPngOnATie) {
    // 30 pixels over 30 points is 72 dpi, the same as the mode below, so no resampling takes place
    // and the input's representation can be expected back.
    const Image input(page(30, 30), QSizeF(30, 30));
    struct Case {
        qsizetype png, jpeg;
        SmartImageMetaMode kind;
        std::int64_t count;
    };
    for (const Case c : {Case{100, 100, SmartImageMetaMode::png, 100},
                         Case{100, 99, SmartImageMetaMode::jpg, 99},
                         Case{50, 99, SmartImageMetaMode::png, 50}}) {
        SmartImageMeta result;
        const std::string out = captured([&] { result = squeeze(input, mode(72, 50), fixed(c.png, c.jpeg)); });
        EXPECT_EQ(result.mode, c.kind);
        EXPECT_EQ(result.count, c.count);
        // The trailing newline makes the number match in full; without it 50 would also be found
        // in 500.
        EXPECT_THAT(out, HasSubstr("Size png = " + std::to_string(c.png) + "\n"));
        EXPECT_THAT(out, HasSubstr("Size jpg = " + std::to_string(c.jpeg) + "\n"));
        // The fixed bytes are no image: the squeeze keeps its own image with the count.
        EXPECT_EQ(result.image.representations().front(), input.representations().front());
    }
}

TEST(ImageSqueeze, PassesTheQualityAsAFactor) {
    // Starts outside the range of a factor, so the test also fails if the JPEG encoder is not
    // called.
    double seen = -1;
    SqueezeEncoders encoders = fixed(10, 10);
    encoders.jpeg = [&](const Image&, double factor) {
        seen = factor;
        return std::optional<QByteArray>(QByteArray(5, 'j'));
    };
    captured([&] { squeeze(Image(page(8, 8), QSizeF(8, 8)), mode(72, 80), encoders); });
    EXPECT_DOUBLE_EQ(seen, 0.8);
}

TEST(ImageSqueeze, AFailingEncoderKeepsTheResampledImage) {
    // 144 points are 2 inches, so 72 dpi leaves 144 of the 600 pixels.
    const Image input(page(600, 600), QSizeF(144, 144));  // 300 dpi
    // One round per encoder: 0 makes PNG fail, 1 makes JPEG fail. Either failure alone discards
    // the count, even though the other encoder delivered 10 bytes.
    for (int failing : {0, 1}) {
        SqueezeEncoders encoders = fixed(10, 10);
        if (failing == 0) encoders.png = [](const Image&) { return std::optional<QByteArray>(); };
        else encoders.jpeg = [](const Image&, double) { return std::optional<QByteArray>(); };
        SmartImageMeta result;
        const std::string out = captured([&] { result = squeeze(input, mode(72, 50), encoders); });
        EXPECT_EQ(result.count, SmartImageMeta::noCount);
        EXPECT_EQ(result.mode, SmartImageMetaMode::undefined);
        EXPECT_EQ(result.image.representations().front()->pixelsWide(), 144);
        EXPECT_EQ(result.image.size(), input.size());
        // No size is printed at all, not even that of the encoder that succeeded.
        EXPECT_EQ(out.find("Size "), std::string::npos);
    }
}

TEST(ImageSqueeze, AnImageTooWideForJpegKeepsTheResampledImageThoughAPngWasMade) {
    // 140000 x 2 pixels at 144 dpi; at 72 dpi 70000 pixels are beyond any JPEG.
    QImage wide(140000, 2, QImage::Format_Grayscale8);
    wide.fill(200);
    // JPEG stores width and height in 16 bits, so 65535 is its limit. The real encoders run here,
    // and the 70000 pixels left after resampling still exceed it.
    const Image input(wide, QSizeF(70000, 1));
    SmartImageMeta result;
    captured([&] { result = squeeze(input, mode(72, 50)); });
    EXPECT_EQ(result.count, SmartImageMeta::noCount);
    EXPECT_EQ(result.mode, SmartImageMetaMode::undefined);
    EXPECT_EQ(result.image.representations().front()->pixelsWide(), 70000);
}

// The bytes claim to be a 10 x 10 PNG but do not decode, so there are no pixels to resample or
// encode.
TEST(ImageSqueeze, AnImageWithoutBitmapIsKeptUncounted) {
    const Image input(Platform::ImageRep::encoded("broken", Platform::ImageKind::Png, QSize(10, 10),
                                                  QSizeF(10, 10)),
                      QSizeF(10, 10));
    SmartImageMeta result;
    captured([&] { result = squeeze(input, mode(144, 50)); });
    EXPECT_EQ(result.count, SmartImageMeta::noCount);
    EXPECT_EQ(result.image.representations().front(), input.representations().front());
}

TEST(ImageSqueeze, TheSqueezedJpegCarriesItsResolution) {
    const Image input(page(600, 600), QSizeF(144, 144));
    // A large PNG makes the real JPEG win; it is decoded and its density is 150.
    SmartImageMeta result;
    SqueezeEncoders real = SqueezeEncoders::standard();
    // 1 << 24 is 16 MiB, far more than the JPEG of a 300 x 300 image needs, so JPEG is certain to
    // win.
    real.png = [](const Image&) { return std::optional<QByteArray>(QByteArray(1 << 24, 'p')); };
    captured([&] { result = squeeze(input, mode(150, 30), real); });
    ASSERT_EQ(result.mode, SmartImageMetaMode::jpg);
    const auto& rep = *result.image.representations().front();
    EXPECT_TRUE(rep.isUprightJpeg());
    auto info = Platform::ImageJpeg::scan(rep.encodedData());
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->densityX, 150);
    // Resolution follows from pixels and points: 300 pixels over 144 points is 150 dpi.
    EXPECT_NEAR(resolution(result.image), 150, 0.5);
}

TEST(SmartImageMetaMode, CasesInDeclarationOrder) {
    EXPECT_STREQ(name(SmartImageMetaMode::undefined), "undefined");
    EXPECT_STREQ(name(SmartImageMetaMode::png), "png");
    EXPECT_STREQ(name(SmartImageMetaMode::jpg), "jpg");
    EXPECT_STREQ(name(SmartImageMetaMode::jpg2000), "jpg2000");
    EXPECT_STREQ(name(SmartImageMetaMode::tiff), "tiff");
    // Compares just the first and the last case; the order of those between is not checked here.
    EXPECT_LT(int(SmartImageMetaMode::undefined), int(SmartImageMetaMode::tiff));
}
