/*
 * Builds single PDF pages from JPEG data, bitmaps and PNG data, then checks each in two ways. The
 * image object is read back through qpdf to see how the pixels were stored, and the page is
 * rendered to see that they come out in the right colour and size. Input that can't be used must
 * give an empty result instead of a page.
 */
#include "Platform/PDFImagePage.h"
#include "Platform/PDFPage.h"
#include "Platform/PDFSource.h"

#include <qpdf/QPDF.hh>

#include <QBuffer>
#include <QImageWriter>

#include <gtest/gtest.h>

namespace {

// Follows the page's resources to its image, which the page is expected to name /Im0. The content
// must carry its source, since the object is looked up in that document.
QPDFObjectHandle imageOf(const Platform::PDFPageContent& content) {
    QPDFObjectHandle page = content.source->qpdf().getObject(content.object);
    return page.getKey("/Resources").getKey("/XObject").getKey("/Im0");
}

}  // namespace

TEST(PDFImagePage, JpegBytesAreEmbeddedAsTheyAre) {
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(QColor(200, 30, 30));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(QImageWriter(&buffer, "jpeg").write(picture));

    auto content = Platform::jpegImagePage(jpeg, QSizeF(30, 15));
    ASSERT_TRUE(content);
    // The box comes from the size passed in points, not from the 40 x 20 pixels of the picture.
    EXPECT_EQ(content->boxes[0], QRectF(0, 0, 30, 15));
    QPDFObjectHandle image = imageOf(*content);
    EXPECT_TRUE(image.getDict().getKey("/Filter").isNameAndEquals("/DCTDecode"));
    EXPECT_EQ(image.getDict().getKey("/Width").getIntValue(), 40);
    // An equal length of the raw stream shows that the JPEG wasn't encoded a second time, which
    // would cost quality.
    EXPECT_EQ(image.getRawStreamData()->getSize(), size_t(jpeg.size()));

    Platform::PDFPage page(*content);
    // At 144 dpi a point is two pixels, so the 30 x 15 page gives 60 x 30 and pixel (30, 15) is
    // its middle.
    const QImage shown = page.render(144);
    ASSERT_EQ(shown.size(), QSize(60, 30));
    EXPECT_GT(qRed(shown.pixel(30, 15)), 150);
    EXPECT_LT(qGreen(shown.pixel(30, 15)), 90);

    EXPECT_FALSE(Platform::jpegImagePage(QByteArray("no jpeg"), QSizeF(10, 10)));
    EXPECT_FALSE(Platform::jpegImagePage(jpeg, QSizeF(0, 10)));
}

TEST(PDFImagePage, BitmapsAreFlateCompressedGreyColourOrMasked) {
    struct Case {
        QImage::Format format;
        QColor colour;
        const char* space;
        bool mask;
    } cases[] = {
        {QImage::Format_Grayscale8, QColor(90, 90, 90), "/DeviceGray", false},
        {QImage::Format_RGB32, QColor(10, 200, 10), "/DeviceRGB", false},
        {QImage::Format_ARGB32, QColor(10, 10, 200, 128), "/DeviceRGB", true},
    };
    for (const Case& c : cases) {
        QImage bitmap(16, 8, c.format);
        bitmap.fill(c.colour);
        auto content = Platform::bitmapImagePage(bitmap, QSizeF(16, 8));
        ASSERT_TRUE(content);
        QPDFObjectHandle image = imageOf(*content);
        EXPECT_TRUE(image.getDict().getKey("/Filter").isNameAndEquals("/FlateDecode"));
        EXPECT_TRUE(image.getDict().getKey("/ColorSpace").isNameAndEquals(c.space)) << c.space;
        // Transparency is stored apart from the colours as a soft mask, so opaque formats must not
        // carry one.
        EXPECT_EQ(image.getDict().getKey("/SMask").isStream(), c.mask);
        Platform::PDFPage page(*content);
        const QImage shown = page.render(72);
        ASSERT_EQ(shown.size(), QSize(16, 8));
        // Blue with alpha 128 over white gives a red of about 10 * 0.5 + 255 * 0.5 = 132. If the
        // mask were ignored, red would stay at 10.
        const QColor middle = shown.pixelColor(8, 4);
        if (!c.mask) EXPECT_NEAR(middle.green(), c.colour.green(), 3);
        else EXPECT_GT(middle.red(), 100);  // half transparent blue over white
    }
    EXPECT_FALSE(Platform::bitmapImagePage(QImage(), QSizeF(10, 10)));
}

TEST(PDFImagePage, PngPixelsAreTakenWithoutDecoding) {
    auto png = [](const QImage& image) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter(&buffer, "png").write(image);
        return bytes;
    };
    QImage colour(33, 17, QImage::Format_RGB888);
    colour.fill(QColor(20, 120, 220));
    QImage grey(33, 17, QImage::Format_Grayscale8);
    grey.fill(QColor(77, 77, 77));
    QImage indexed = colour.convertToFormat(QImage::Format_Indexed8);
    for (const QImage& image : {colour, grey, indexed}) {
        auto content = Platform::pngImagePage(png(image), QSizeF(33, 17));
        ASSERT_TRUE(content);
        // The compressed PNG rows still carry their row filters, and these parameters tell a PDF
        // reader how to undo them.
        EXPECT_TRUE(imageOf(*content).getDict().getKey("/DecodeParms").isDictionary());
        Platform::PDFPage page(*content);
        const QColor shown = page.render(72).pixelColor(16, 8);
        const QColor expected = image.pixelColor(16, 8);
        EXPECT_NEAR(shown.red(), expected.red(), 2);
        EXPECT_NEAR(shown.blue(), expected.blue(), 2);
    }
    QImage alpha(8, 8, QImage::Format_ARGB32);
    alpha.fill(QColor(0, 0, 0, 100));
    // PNG interleaves alpha with the colours while PDF wants it in a separate mask, so these
    // pixels can't be taken over as they are.
    EXPECT_FALSE(Platform::pngImagePage(png(alpha), QSizeF(8, 8)));
    // Forty bytes hold the signature (8) and the header chunk (25), but the 7 left can't hold any
    // pixel data.
    EXPECT_FALSE(Platform::pngImagePage(png(colour).left(40), QSizeF(8, 8)));
}
