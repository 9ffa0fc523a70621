/*
 * Checks how an Image holds its representations and how an ImageRep gets its bitmap: from a
 * QImage, from encoded bytes or from raw samples in another colour space. Pixel size and point
 * size are kept apart throughout. Encoded bytes are accepted as given, and a failure to decode
 * them shows only as a null bitmap. The last tests cover the normalising step that reduces QImage
 * formats to Grayscale8, RGB32 or ARGB32.
 */
#include <gtest/gtest.h>

#include "Platform/ColorTransform.h"
#include "Platform/Image.h"
#include "support/ImageFiles.h"

using Platform::Image;
using Platform::ImageKind;
using Platform::ImageRep;

TEST(Image, WithoutRepresentationsHasNoBitmap) {
    const Image empty;
    EXPECT_TRUE(empty.representations().empty());
    EXPECT_TRUE(empty.bitmap().isNull());
    const Image sized(QSizeF(100, 50));
    EXPECT_EQ(sized.size(), QSizeF(100, 50));
    EXPECT_TRUE(sized.representations().empty());
}

TEST(Image, BitmapAndPointSizeMakeOneRepresentation) {
    QImage bitmap(30, 10, QImage::Format_RGB888);
    bitmap.fill(Qt::green);
    const Image image(bitmap, QSizeF(15, 5));
    ASSERT_EQ(image.representations().size(), 1u);
    // 30x10 pixels on 15x5 points is two pixels a point, so mixing up the two sizes would show. A
    // representation made from a bitmap carries no encoded bytes.
    const auto& rep = *image.representations().front();
    EXPECT_EQ(rep.pixelsWide(), 30);
    EXPECT_EQ(rep.pixelsHigh(), 10);
    EXPECT_EQ(rep.size(), QSizeF(15, 5));
    EXPECT_EQ(rep.encodedKind(), ImageKind::None);
    EXPECT_TRUE(rep.encodedData().isEmpty());
    EXPECT_EQ(image.bitmap().format(), QImage::Format_RGB32);  // one of the three formats
    EXPECT_EQ(image.bitmap().pixel(0, 0), qRgb(0, 255, 0));
}

TEST(Image, AddedRepresentationsFollowTheFirst) {
    Image image(QSizeF(10, 10));
    QImage big(20, 20, QImage::Format_Grayscale8), small(10, 10, QImage::Format_Grayscale8);
    big.fill(1);
    small.fill(2);
    image.addRepresentation(std::make_shared<const ImageRep>(big, QSizeF(10, 10)));
    image.addRepresentation(std::make_shared<const ImageRep>(small, QSizeF(10, 10)));
    // A null representation is ignored, so the count below stays at 2.
    image.addRepresentation(nullptr);
    ASSERT_EQ(image.representations().size(), 2u);
    // The image's bitmap is that of the first representation added: 20 wide, not 10, though both
    // cover the same 10x10 points.
    EXPECT_EQ(image.bitmap().width(), 20);
}

TEST(ImageRep, EncodedBytesDecodeWhenFirstNeeded) {
    QImage bitmap(6, 4, QImage::Format_RGB32);
    bitmap.fill(qRgb(200, 10, 10));
    const QByteArray png = fixtures::qtEncoded(bitmap, "png");
    // The caller supplies the kind, pixel size and point size along with the bytes. The pixel size
    // has to match what the bytes decode to, or there will be no bitmap.
    auto rep = ImageRep::encoded(png, ImageKind::Png, QSize(6, 4), QSizeF(3, 2));
    EXPECT_EQ(rep->pixelsWide(), 6);
    EXPECT_EQ(rep->size(), QSizeF(3, 2));
    EXPECT_EQ(rep->encodedData(), png);
    EXPECT_EQ(rep->bitmap().pixel(1, 1), qRgb(200, 10, 10));
    EXPECT_EQ(rep->bitmap().size(), QSize(6, 4));  // decoded once, kept
}

TEST(ImageRep, EncodedJpegKnowsItsOrientationBeforeDecoding) {
    QImage bitmap(6, 4, QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    const QByteArray turned = fixtures::withJpegSegment(fixtures::qtEncoded(bitmap, "jpg"), 0xE1,
                                                        fixtures::exifOrientationSegment(8));
    // Orientation 8 is a quarter turn, so the 6x4 stored pixels are shown as 4x6. The size passed
    // in must be the turned one, and the decoded bitmap comes back already turned.
    auto rep = ImageRep::encoded(turned, ImageKind::Jpeg, QSize(4, 6), QSizeF(4, 6));
    EXPECT_EQ(rep->orientation(), 8);
    EXPECT_FALSE(rep->isUprightJpeg());
    EXPECT_EQ(rep->bitmap().size(), QSize(4, 6));
}

TEST(ImageRep, EncodedBytesThatDontDecodeGiveNoBitmap) {
    // Construction succeeds even for bytes that are no image; callers have to test the bitmap for
    // null.
    auto garbage = ImageRep::encoded("not a png", ImageKind::Png, QSize(6, 4), QSizeF(6, 4));
    EXPECT_TRUE(garbage->bitmap().isNull());
    // Bytes of another size than the one promised are not taken either.
    QImage bitmap(6, 4, QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    // The PNG itself is valid, but it is 6 wide where 7 was promised.
    auto wrong = ImageRep::encoded(fixtures::qtEncoded(bitmap, "png"), ImageKind::Png, QSize(7, 4),
                                   QSizeF(7, 4));
    EXPECT_TRUE(wrong->bitmap().isNull());
}

TEST(ImageRep, SamplesOfOtherColourSpacesBecomeSrgb) {
    // Two pixels a row, one padding byte at the end of each row.
    const uchar cmyk[] = {0, 0, 0, 0, 255, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0, 255, 9};
    // The 9 is the row stride: 2 pixels of 4 bytes plus one padding byte. With a stride of 8 the
    // second row would start at the padding, and its second pixel would read 0, 0, 0, 0, which is
    // white instead of the black expected below.
    auto rep = ImageRep::fromSamples(cmyk, 2, 2, 9, Platform::ColorTransform::deviceCMYK().get(),
                                     QSizeF(1, 1));
    ASSERT_NE(rep, nullptr);
    const QImage cmykImage = rep->bitmap();
    EXPECT_EQ(cmykImage.format(), QImage::Format_RGB32);
    EXPECT_EQ(cmykImage.pixel(0, 0), qRgb(255, 255, 255));
    // The sample 255, 0, 0, 0 is full cyan with no other ink, hence no red and full green and
    // blue.
    EXPECT_EQ(cmykImage.pixel(1, 0), qRgb(0, 255, 255));
    EXPECT_EQ(cmykImage.pixel(1, 1), qRgb(0, 0, 0));

    auto lab = Platform::ColorTransform::lab({0.9642, 1.0, 0.8249});
    ASSERT_NE(lab, nullptr);
    const uchar white[] = {255, 128, 128};  // L 100, a 0, b 0 in 8-bit Lab
    auto labRep = ImageRep::fromSamples(white, 1, 1, 3, lab.get(), QSizeF(1, 1));
    ASSERT_NE(labRep, nullptr);
    // Only near white is asked for, which leaves room for rounding in the conversion from Lab.
    EXPECT_GT(qGray(labRep->bitmap().pixel(0, 0)), 250);

    // Without a colour transform there is no representation at all, so the result needs a null
    // check.
    EXPECT_EQ(ImageRep::fromSamples(white, 1, 1, 3, nullptr, QSizeF(1, 1)), nullptr);
}

TEST(ImageRep, BitmapsAreNormalisedToThreeFormats) {
    struct Case {
        QImage::Format in;
        bool alphaPixel;
        QImage::Format out;
    };
    // RGBA8888 appears twice: opaque it becomes RGB32, with one transparent pixel it becomes
    // ARGB32. The pixels decide whether alpha is kept, not the format's ability to hold it.
    for (const Case c : {Case{QImage::Format_Grayscale16, false, QImage::Format_Grayscale8},
                         Case{QImage::Format_Mono, false, QImage::Format_Grayscale8},
                         Case{QImage::Format_RGB888, false, QImage::Format_RGB32},
                         Case{QImage::Format_RGBA8888, false, QImage::Format_RGB32},
                         Case{QImage::Format_RGBA8888, true, QImage::Format_ARGB32},
                         Case{QImage::Format_RGBA64, true, QImage::Format_ARGB32}}) {
        QImage image(3, 3, c.in);
        image.fill(Qt::black);
        if (c.alphaPixel) image.setPixelColor(1, 1, QColor(0, 0, 0, 0));
        EXPECT_EQ(ImageRep::normalizedBitmap(image).format(), c.out) << int(c.in);
    }
    EXPECT_TRUE(ImageRep::normalizedBitmap(QImage()).isNull());
}

TEST(ImageRep, GreyIndexedBitmapsBecomeTheGreyQtWouldMake) {
    // Odd widths: the last byte of a bilevel row is partly padding.
    struct Case {
        QImage::Format format;
        QList<QRgb> table;
    };
    const QList<QRgb> ramp = {qRgb(0, 0, 0), qRgb(40, 40, 40), qRgb(200, 200, 200)};
    // The cases vary what a direct conversion could get wrong: a reversed black and white table,
    // the opposite bit order, greys that are not pure black or white, and 8-bit indices into a
    // three-entry table.
    for (const Case& c : {Case{QImage::Format_Mono, {qRgb(0, 0, 0), qRgb(255, 255, 255)}},
                          Case{QImage::Format_Mono, {qRgb(255, 255, 255), qRgb(0, 0, 0)}},
                          Case{QImage::Format_MonoLSB, {qRgb(9, 9, 9), qRgb(250, 250, 250)}},
                          Case{QImage::Format_Indexed8, ramp}}) {
        QImage image(13, 5, c.format);
        image.setColorTable(c.table);
        // For indexed formats setPixel takes a table index, and the modulo keeps it in range. Two
        // entries give a checkerboard; three give 0, 1, 2 repeating along each row. In the bilevel
        // cases 13 pixels fill one byte and 5 bits of the next.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, uint((x * 7 + y * 3) % c.table.size()));
        // The two densities differ, so swapped axes would be noticed.
        image.setDotsPerMeterX(11811);
        image.setDotsPerMeterY(5906);
        const QImage grey = ImageRep::normalizedBitmap(image);
        ASSERT_EQ(grey.format(), QImage::Format_Grayscale8) << int(c.format);
        // Qt's own conversion is the reference for the pixels. Image comparison does not cover the
        // density, so that is checked separately.
        EXPECT_EQ(grey, image.convertToFormat(QImage::Format_Grayscale8)) << int(c.format);
        EXPECT_EQ(grey.dotsPerMeterX(), 11811);
        EXPECT_EQ(grey.dotsPerMeterY(), 5906);
    }
}
