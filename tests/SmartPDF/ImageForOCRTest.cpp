#include "BuilderFixture.h"

#include "Platform/MainScreen.h"
#include "SmartPDF/ImageResample.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace {

TEST(ImageForOCRSide, IsTheLargestOfTheMediaBoxAnd1024At300Dpi) {
    EXPECT_NEAR(SmartPDFPageMeta::ocrImageSide(QRectF(0, 0, 595, 842)), 1024 * 300.0 / 72, 1e-9);
    EXPECT_NEAR(SmartPDFPageMeta::ocrImageSide(QRectF(0, 0, 2000, 1000)), 2000 * 300.0 / 72, 1e-9);
    EXPECT_NEAR(SmartPDFPageMeta::ocrImageSide(QRectF(0, 0, 1000, 3000)), 3000 * 300.0 / 72, 1e-9);
}

TEST_F(BuilderTest, OriginalImageIsTurnedByTheRecordsRotation) {
    QImage bitmap(300, 100, QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    SmartPDFPageMeta record;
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
    EXPECT_TRUE(black(side / 20, side / 2));
    EXPECT_FALSE(black(side / 2, side / 20));
    EXPECT_EQ(record.originalPage->rotation(), 0);
}

// Screens belong to the main thread: the recognition images that workers render take the
// screen's ratio read once there, and no worker asks the screen.
TEST_F(BuilderTest, WorkersRenderingRecognitionImagesNeverAskTheScreen) {
    std::mutex mutex;
    std::vector<bool> readOnMain;
    Platform::MainScreen::setScaleReader([&] {
        std::lock_guard lock(mutex);
        readOnMain.push_back(QThread::currentThread() == QCoreApplication::instance()->thread());
        return 2.0;
    });
    SmartPDFDocumentManager reading;  // made on the main thread: reads the ratio
    fillWith(fixtures::textPdf({"one", "two"}));
    const std::vector<SmartPDFPageMeta> records = manager.pagesMeta();
    std::vector<std::thread> workers;
    std::atomic<int> rendered{0};
    for (const SmartPDFPageMeta& record : records)
        workers.emplace_back([&rendered, record] { rendered += record.imageForOCR() ? 1 : 0; });
    for (std::thread& worker : workers) worker.join();
    Platform::MainScreen::setScaleReader(nullptr);

    EXPECT_EQ(rendered.load(), 2);
    EXPECT_EQ(readOnMain, std::vector<bool>{true}) << "read once, on the main thread";
    EXPECT_DOUBLE_EQ(Platform::MainScreen::scale(), 1.0) << "the offscreen screen, read again";
}

}  // namespace
