/*
 * Converts between pages and bitmaps in both directions and checks sizes, colours and stored image
 * formats. Small PDFs built in memory are rasterized or made into thumbnails, and pictures are
 * turned into pages whose embedded image object is then inspected. The recurring rule is that an
 * image has a size in points and a separate count of pixels, tied by pixels = points * dpi / 72.
 * Expected colours are read back from the bitmap, with some tolerance where a lossy format is
 * involved.
 */
#include "Platform/PDFSource.h"
#include "SmartPDF/SmartPDFDocument.h"
#include "SmartPDF/SmartPDFPage.h"
#include "support/PdfBuilder.h"

#include <QBuffer>
#include <QImageWriter>

#include <gtest/gtest.h>

namespace {

// The writer appends to the byte array through the buffer, so the result is a complete image file
// in memory, of the kind that format names.
QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, format).write(image);
    return bytes;
}

// Follows the page's dictionary in its source down to the image named /Im0. The handle belongs to
// the source's QPDF object, so the caller keeps the page while using it.
QPDFObjectHandle embeddedImage(const std::shared_ptr<SmartPDFPage>& page) {
    const Platform::PDFPageContent& content = page->content();
    return content.source->qpdf()
        .getObject(content.object)
        .getKey("/Resources")
        .getKey("/XObject")
        .getKey("/Im0");
}

}  // namespace

// One row of the table: the page's rotation and the resolution, with the bitmap size in pixels and
// the image size in points expected from them.
struct RasterCase {
    int rotation;
    int dpi;
    QSize pixels;
    QSizeF points;
};

class Rasterize : public testing::TestWithParam<RasterCase> {};

TEST_P(Rasterize, GivesTheMediaBoxAtTheResolution) {
    const RasterCase c = GetParam();
    fixtures::PdfBuilder builder;
    builder.addTextPage("RASTER", 612, 792, c.rotation);
    auto page = SmartPDFDocument::initWithData(builder.bytes())->page(0);
    auto result = page->rasterize(c.dpi);
    ASSERT_TRUE(result.ok());
    const Platform::Image& image = result.value();
    // The size in points does not depend on the resolution: at 150 dpi the upright page is still
    // 612 by 792.
    EXPECT_EQ(image.size(), c.points);
    ASSERT_EQ(image.representations().size(), 1u);
    EXPECT_EQ(image.representations()[0]->pixelsWide(), c.pixels.width());
    EXPECT_EQ(image.representations()[0]->pixelsHigh(), c.pixels.height());
}

// At 150 dpi, 612 points become 612 * 150 / 72 = 1275 pixels and 792 become 1650. Rotations of 90
// and 270 swap width and height, 180 leaves them.
INSTANTIATE_TEST_SUITE_P(Cases, Rasterize,
                         testing::Values(RasterCase{0, 72, {612, 792}, {612, 792}},
                                         RasterCase{0, 150, {1275, 1650}, {612, 792}},
                                         RasterCase{90, 150, {1650, 1275}, {792, 612}},
                                         RasterCase{270, 72, {792, 612}, {792, 612}},
                                         RasterCase{180, 72, {612, 792}, {612, 792}}));

TEST(SmartPDFPageImages, RasterizeRefusesWhatCannotBeABitmap) {
    auto page = SmartPDFDocument::initWithData(fixtures::textPdf({"X"}))->page(0);
    auto none = page->rasterize(0);
    ASSERT_FALSE(none.ok());
    EXPECT_EQ(none.error(), SmartPDFPageError::cannotCreateBitmap);
    // At this resolution one point takes about 1389 pixels, so a side of 100 points would already
    // need some 138,900 pixels.
    EXPECT_FALSE(page->rasterize(100000).ok());
}

TEST(SmartPDFPageImages, ThumbnailHasTheRequestedPixelAndPointSize) {
    auto page = SmartPDFDocument::initWithData(fixtures::textPdf({"THUMB"}))->page(0);
    // Standard output is captured around the call because making a thumbnail must print nothing.
    testing::internal::CaptureStdout();
    const Platform::Image thumb = page->thumbnail(QSize(300, 400), 1.0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(thumb.size(), QSizeF(300, 400));
    ASSERT_EQ(thumb.representations().size(), 1u);
    EXPECT_EQ(thumb.representations()[0]->pixelsWide(), 300);
    EXPECT_EQ(thumb.representations()[0]->pixelsHigh(), 400);
    EXPECT_EQ(thumb.representations()[0]->size(), QSizeF(300, 400));
}

TEST(SmartPDFPageImages, ImagePagesFromJpegPngAndBitmaps) {
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(QColor(30, 60, 200));
    struct Case {
        std::optional<Platform::Image> image;
        const char* filter;
        // Tells whether the image dictionary must carry /DecodeParms. PNG data has filtered rows,
        // which a decoder can undo only with such parameters; the plain bitmap uses the same
        // filter without them.
        bool predictor;
    } cases[] = {
        {Platform::Image::fromData(encoded(picture, "jpeg")), "/DCTDecode", false},
        {Platform::Image::fromData(encoded(picture, "png")), "/FlateDecode", true},
        {Platform::Image(picture, QSizeF(200, 100)), "/FlateDecode", false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.image);
        auto page = SmartPDFPage::initWithImage(*c.image);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->rotation(), 0);
        const QRectF media = page->boundsForBox(Platform::PDFDisplayBox::MediaBox);
        EXPECT_EQ(media.topLeft(), QPointF(0, 0));
        // The box is compared with the image's own size in points, not with the 200 by 100 pixels,
        // since a file's resolution can make the two differ.
        EXPECT_NEAR(media.width(), c.image->size().width(), 0.001);
        EXPECT_NEAR(media.height(), c.image->size().height(), 0.001);
        QPDFObjectHandle image = embeddedImage(page);
        EXPECT_TRUE(image.getDict().getKey("/Filter").isNameAndEquals(c.filter)) << c.filter;
        EXPECT_EQ(image.getDict().getKey("/DecodeParms").isDictionary(), c.predictor);
        auto shown = page->rasterize(72);
        ASSERT_TRUE(shown.ok());
        const QColor middle = shown.value().bitmap().pixelColor(100, 50);
        // JPEG is lossy, so a channel may be off by up to 8 levels.
        EXPECT_NEAR(middle.blue(), 200, 8);
        EXPECT_NEAR(middle.red(), 30, 8);
        // It survives writing.
        auto back = SmartPDFDocument::initWithData(page->oneDocument()->dataRepresentation());
        ASSERT_NE(back, nullptr);
        EXPECT_NEAR(back->page(0)->boundsForBox(Platform::PDFDisplayBox::MediaBox).width(),
                    c.image->size().width(), 0.001);
    }
    // An image with nothing in it gives no page, reported as null.
    EXPECT_EQ(SmartPDFPage::initWithImage(Platform::Image()), nullptr);
}

TEST(SmartPDFPageImages, ExtractedBitmapsAreShownAt300Dpi) {
    fixtures::PdfBuilder builder;
    // The image has one grey byte per pixel. At 300 dpi its 1000 pixels take 1000 * 72 / 300 = 240
    // points and its 500 take 120, the size given to the page.
    builder.addImagePage(fixtures::greyImage(1000, 500, std::string(1000 * 500, '\x40')), 240, 120);
    QImage picture(64, 32, QImage::Format_RGB32);
    picture.fill(Qt::red);
    fixtures::ImageSpec jpeg;
    jpeg.width = 64;
    jpeg.height = 32;
    jpeg.data = encoded(picture, "jpeg").toStdString();
    jpeg.filter = "/DCTDecode";
    builder.addImagePage(jpeg, 64, 32);
    auto doc = SmartPDFDocument::initWithData(builder.bytes());
    const std::vector<Platform::Image> images = doc->page(0)->extractImages();
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].size(), QSizeF(240, 120));
    EXPECT_EQ(images[0].representations()[0]->pixelsWide(), 1000);
    const std::vector<Platform::Image> jpegs = doc->page(1)->extractImages();
    ASSERT_EQ(jpegs.size(), 1u);
    EXPECT_EQ(jpegs[0].representations()[0]->pixelsWide(), 64);
    // A clone must still reach the image of the page it was made from.
    EXPECT_TRUE(doc->page(0)->clone()->extractImages().size() == 1u);
}

TEST(SmartPDFPageImages, RasterizeShowsTheMediaBoxNotTheCropBox) {
    fixtures::PdfBuilder builder;
    // The blue bar covers x from 0 to 50, while the crop box starts at x = 100. A bitmap limited
    // to the crop box would be 100 by 100 and show no blue.
    QPDFObjectHandle page = builder.addPage(200, 100, "0 0 1 rg 0 0 50 100 re f");
    page.replaceKey("/CropBox", QPDFObjectHandle::parse("[100 0 200 100]"));
    auto doc = SmartPDFDocument::initWithData(builder.bytes());
    auto smart = doc->page(0);
    EXPECT_EQ(smart->boundsForBox(Platform::PDFDisplayBox::CropBox), QRectF(100, 0, 100, 100));
    auto result = smart->rasterize(72);
    ASSERT_TRUE(result.ok());
    const QImage bitmap = result.value().bitmap();
    ASSERT_EQ(bitmap.size(), QSize(200, 100));
    EXPECT_EQ(bitmap.pixelColor(10, 50), QColor(0, 0, 255));  // outside the crop box, drawn
    // This point is inside the crop box but nothing paints it, so it shows the white background.
    EXPECT_EQ(bitmap.pixelColor(150, 50), QColor(255, 255, 255));
}
