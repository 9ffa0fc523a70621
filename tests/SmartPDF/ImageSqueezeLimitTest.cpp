// A squeeze told what its result must beat: encodings beyond the limit are not finished.
#include "Platform/ImagePng.h"
#include "SmartPDF/ImageSqueeze.h"
#include "SmartPDF/SmartPDFSqueezeMode.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

using Platform::Image;
using testing::HasSubstr;

namespace {

// Noise: its PNG is far larger than its JPEG.
QImage noise(int side) {
    // The fixed seed makes every call with the same side return the same pixels, so sizes measured
    // in one squeeze hold for the next.
    std::mt19937 random(9);
    QImage image(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) image.setPixel(x, y, qRgb(random() & 255, random() & 255, random() & 255));
    return image;
}

// The 72 matches the resolution of the test images, which have one pixel a point.
SmartPDFSqueezeModePtr mode() {
    return SmartPDFSqueezeMode::create(72, 50, SmartPDFSqueezeColors::colors,
                                       SmartPDFSqueezeMethod::best, "test", "Test");
}

struct Squeezed {
    SmartImageMeta result;
    std::string printed;
};

// Squeezes with a byte limit and keeps what was printed, since the lines show whether the PNG was
// finished. SmartImageMeta::noCount as the limit stands for no limit.
Squeezed squeezedWithin(const Image& image, std::int64_t limit) {
    Squeezed s;
    testing::internal::CaptureStdout();
    s.result = squeeze(image, mode(), limit);
    s.printed = testing::internal::GetCapturedStdout();
    return s;
}

TEST(PngLimit, StopsOnceTheFileGrowsBeyondIt) {
    const QImage bitmap = noise(200);
    const QByteArray whole = Platform::ImagePng::encode(bitmap, 72);
    ASSERT_GT(whole.size(), 100000);
    std::atomic<std::int64_t> limit{whole.size()};
    // Starts as true so that the false expected after the first encoding shows that encode() has
    // set it.
    bool stopped = true;
    EXPECT_EQ(Platform::ImagePng::encode(bitmap, 72, limit, &stopped), whole) << "a file at the limit is made";
    EXPECT_FALSE(stopped);
    // Far below the more than 100000 bytes of the whole file, so the encoder has to give up on the
    // way: it returns an empty array and sets the flag.
    limit = 20000;
    EXPECT_TRUE(Platform::ImagePng::encode(bitmap, 72, limit, &stopped).isEmpty());
    EXPECT_TRUE(stopped);
}

TEST(SqueezeLimit, BetweenTheTwoEncodingsTakesTheJpegWithoutFinishingThePng) {
    const Image image(noise(200), QSizeF(200, 200));
    const Squeezed unlimited = squeezedWithin(image, SmartImageMeta::noCount);
    ASSERT_EQ(unlimited.result.mode, SmartImageMetaMode::jpg);
    EXPECT_THAT(unlimited.printed, HasSubstr("Size png = "));

    // Ten bytes above the JPEG's count and well below the PNG's, so only the JPEG fits. The
    // printed line changes from "Size png = " to "Size png > " because the PNG's full size is
    // never learned.
    const Squeezed limited = squeezedWithin(image, unlimited.result.count + 10);
    EXPECT_EQ(limited.result.mode, SmartImageMetaMode::jpg);
    EXPECT_EQ(limited.result.count, unlimited.result.count);
    EXPECT_THAT(limited.printed, HasSubstr("Size png > "));
    EXPECT_TRUE(limited.result.image.representations().front()->isUprightJpeg()) << "decoded from its bytes";
}

TEST(SqueezeLimit, BelowBothLeavesTheImageUndecodedWithItsCount) {
    const Image image(noise(200), QSizeF(200, 200));
    // Neither encoding fits into 100 bytes. The count returned is still a real one above the
    // limit, so the caller can see that the result lost, and the image keeps the very
    // representation it came with.
    const Squeezed limited = squeezedWithin(image, 100);
    EXPECT_GT(limited.result.count, 100);
    EXPECT_LT(limited.result.count, SmartImageMeta::noCount);
    EXPECT_THAT(limited.printed, HasSubstr("Size png > "));
    EXPECT_EQ(limited.result.image.representations().front(), image.representations().front())
        << "a result the caller won't use is not decoded";
}

TEST(SmallestSqueeze, IsBelowWhatTheEncodersMakeOfABlankPage) {
    QImage blank(1700, 2200, QImage::Format_RGB32);
    blank.fill(Qt::white);
    const Image image(blank, QSizeF(1700, 2200));  // 72 dpi: squeezed as it is
    const Squeezed s = squeezedWithin(image, SmartImageMeta::noCount);
    const std::int64_t smallest = smallestSqueeze(blank.size());
    // The estimate has to stay at or below what a blank page really takes, or it would rule out
    // squeezes that could win. The lower bound of 1000 keeps it from passing by being trivially
    // small.
    EXPECT_GT(smallest, 1000);
    EXPECT_LE(smallest, s.result.count);
    // A size without any area gives 0.
    EXPECT_EQ(smallestSqueeze(QSize(0, 10)), 0);
}

}  // namespace
