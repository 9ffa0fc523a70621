/*
 * Checks the image that a page record hands to text recognition: where it comes from, how large it
 * is and how it is turned. A record with an original image gives that image, one with an original
 * page gives a rendering of it in a square, and one with neither gives nothing; the printed lines
 * tell which way was taken. Most tests fill the fixture's manager from a built PDF, take a record
 * from it and call imageForOCR() on that. The last test runs those calls on worker threads, with
 * the screen's ratio read beforehand on the main thread.
 */
#include "BuilderFixture.h"

#include "Platform/MainScreen.h"
#include "SmartPDF/ImageEncoding.h"
#include "SmartPDF/ImageResample.h"
#include "SmartPDF/SmartPDFPage.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// The longest of width, height and 1024 points is converted from 72 to 300 dots an inch. A4 stays
// below 1024, so its side is 1024 * 300 / 72 = 4266.67 pixels; a width of 2000 gives 8333.33 and a
// height of 3000 gives 12500.
TEST(ImageForOCRSide, IsTheLargestOfTheMediaBoxAnd1024At300Dpi) {
    EXPECT_NEAR(SmartPDFPageMeta::ocrImageSide(QRectF(0, 0, 595, 842)), 1024 * 300.0 / 72, 1e-9);
    EXPECT_NEAR(SmartPDFPageMeta::ocrImageSide(QRectF(0, 0, 2000, 1000)), 2000 * 300.0 / 72, 1e-9);
    EXPECT_NEAR(SmartPDFPageMeta::ocrImageSide(QRectF(0, 0, 1000, 3000)), 3000 * 300.0 / 72, 1e-9);
}

TEST_F(BuilderTest, OriginalImageIsTurnedByTheRecordsRotation) {
    QImage bitmap(300, 100, QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    SmartPDFPageMeta record;
    // 300 pixels over 72 points, which is one inch, make the 300.0 of the printed line. The
    // quarter turn then swaps 300 x 100 to 100 x 300 without resampling.
    record.originalImage = Platform::Image(bitmap, QSizeF(72, 24));  // 300 dpi
    record.rotation = -90;

    std::optional<Platform::Image> image = record.imageForOCR();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->bitmap().size(), QSize(100, 300));
    EXPECT_EQ(output.count(QStringLiteral("Use original image with dpi=300.0")), 1);
}

TEST_F(BuilderTest, RecordWithNeitherOriginalHasNoImage) {
    SmartPDFPageMeta record;
    EXPECT_FALSE(record.imageForOCR());
    EXPECT_EQ(output.count(QStringLiteral("No matching original found!")), 1);
}

TEST_F(BuilderTest, OriginalPageIsRenderedTurnedWithoutTurningTheSharedPage) {
    fixtures::PdfBuilder builder;
    builder.addPage(595, 842, "0 g 0 0 595 842 re f");  // A4, black all over
    fillWith(builder.bytes());
    // A copy of the record, so the rotation set on it stays out of the manager. The copy still
    // refers to the same original page, which is why the last expectation looks at that page's own
    // rotation.
    SmartPDFPageMeta record = *manager.meta(0);
    record.rotation = 90;

    std::optional<Platform::Image> image = record.imageForOCR();
    ASSERT_TRUE(image);
    EXPECT_EQ(output.count(QStringLiteral("Use original page")), 1);
    // A square of 1024 x 300 / 72 pixels a side, the page fitted in it turned: landscape.
    const QImage bitmap = image->bitmap();
    const int side = bitmap.width();
    EXPECT_NEAR(side, 1024 * 300.0 / 72, 1.5);
    EXPECT_EQ(bitmap.height(), side);
    auto black = [&](int x, int y) { return qGray(bitmap.pixel(x, y)) < 64; };
    // Turned, the page fills the width of the square but only 595 / 842, about 71%, of its height.
    // A point 5% in from the left is on the black page, and one 5% down from the top is in the
    // band left over. An unturned page would give the opposite answers.
    EXPECT_TRUE(black(side / 20, side / 2));
    EXPECT_FALSE(black(side / 2, side / 20));
    EXPECT_EQ(record.originalPage->rotation(), 0);
}

struct DrawnPage {
    const char* name;
    std::string content;
    const char* resources;  // PDF syntax, or empty
};

// BuilderTest is already a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second ::testing::Test base.
class ImageForOCRPixels : public BuilderTest, public ::testing::WithParamInterface<DrawnPage> {};

// The rendering handed on as it is holds the pixels that writing it as PNG and reading it back
// gives: same size, format and samples.
TEST_P(ImageForOCRPixels, AreThoseOfThePngRoundTrip) {
    const DrawnPage& drawn = GetParam();
    fixtures::PdfBuilder builder;
    builder.addPage(300, 200, drawn.content,
                    *drawn.resources ? QPDFObjectHandle::parse(drawn.resources)
                                     : QPDFObjectHandle::newNull());
    fillWith(builder.bytes());
    const SmartPDFPageMeta record = *manager.meta(0);

    const std::optional<Platform::Image> image = record.imageForOCR();
    ASSERT_TRUE(image);
    // Both sides of the page are under 1024 points, so the side is 4266.67 and int() cuts it to
    // 4266. The expected rendering has to use the same size and screen ratio as imageForOCR(), or
    // the samples could not match exactly.
    const double side = SmartPDFPageMeta::ocrImageSide(QRectF(0, 0, 300, 200));
    const Platform::Image rendering =
        record.originalPage->thumbnail(QSize(int(side), int(side)), Platform::MainScreen::scale());
    const std::optional<QByteArray> png = pngData(rendering);
    ASSERT_TRUE(png);
    const std::optional<Platform::Image> roundTrip = Platform::Image::fromData(*png);
    ASSERT_TRUE(roundTrip);

    const QImage handed = image->bitmap();
    const QImage expected = roundTrip->bitmap();
    EXPECT_EQ(handed.size(), expected.size());
    EXPECT_EQ(handed.format(), expected.format());
    EXPECT_TRUE(handed == expected) << "the same samples";
    EXPECT_NEAR(image->size().width(), roundTrip->size().width(), 1);
    EXPECT_NEAR(image->size().height(), roundTrip->size().height(), 1);
    // Not a blank page: the content is drawn.
    EXPECT_FALSE(handed.pixel(int(side / 2), int(side / 2)) == qRgb(255, 255, 255));
}

// In each case the second rectangle covers the page's centre at (150, 100), where the test looks
// for a pixel that is not white: 60 to 240 by 60 to 140 in the first two, 80 to 280 by 40 to 180
// in the last.
INSTANTIATE_TEST_SUITE_P(
    Pages, ImageForOCRPixels,
    ::testing::Values(
        DrawnPage{"Grey", "0.4 g 20 20 260 160 re f 0.8 g 60 60 180 80 re f", ""},
        DrawnPage{"Colour", "1 0 0 rg 20 20 260 160 re f 0 0.6 1 rg 60 60 180 80 re f", ""},
        DrawnPage{"Transparent",
                  "0 0.5 0 rg 20 20 200 160 re f /G0 gs 1 0 1 rg 80 40 200 140 re f",
                  "<< /ExtGState << /G0 << /ca 0.4 /CA 0.4 /BM /Multiply >> >> >>"}),
    [](const auto& info) { return std::string(info.param.name); });

// Screens belong to the main thread: the recognition images that workers render take the
// screen's ratio read once there, and no worker asks the screen.
TEST_F(BuilderTest, WorkersRenderingRecognitionImagesNeverAskTheScreen) {
    // The reader notes the thread of each call. It is locked because a call from a worker, the
    // very thing the test looks for, could run beside another. The ratio of 2.0 differs from the
    // offscreen screen's 1.0, so the two can be told apart.
    std::mutex mutex;
    std::vector<bool> readOnMain;
    Platform::MainScreen::setScaleReader([&] {
        std::lock_guard lock(mutex);
        readOnMain.push_back(QThread::currentThread() == QCoreApplication::instance()->thread());
        return 2.0;
    });
    // Has to come after the reader is set: the fixture's own manager was made before it and could
    // not be recorded.
    SmartPDFDocumentManager reading;  // made on the main thread: reads the ratio
    fillWith(fixtures::textPdf({"one", "two"}));
    const std::vector<SmartPDFPageMeta> records = manager.pagesMeta();
    std::vector<std::thread> workers;
    std::atomic<int> rendered{0};
    for (const SmartPDFPageMeta& record : records)
        workers.emplace_back([&rendered, record] { rendered += record.imageForOCR() ? 1 : 0; });
    // A plain join serves no events, so a worker that waited for a step on the main thread would
    // hang here.
    for (std::thread& worker : workers) worker.join();
    // The reader refers to locals of this test, so it is removed before they go out of scope, and
    // only after the workers have ended.
    Platform::MainScreen::setScaleReader(nullptr);

    EXPECT_EQ(rendered.load(), 2);
    EXPECT_EQ(readOnMain, std::vector<bool>{true}) << "read once, on the main thread";
    EXPECT_DOUBLE_EQ(Platform::MainScreen::scale(), 1.0) << "the offscreen screen, read again";
}

}  // namespace
