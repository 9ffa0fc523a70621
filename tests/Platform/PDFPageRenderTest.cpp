#include "Platform/PDFPage.h"
#include "Platform/PDFSource.h"
#include "support/PdfBuilder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// A 200 x 100 page with a 150 x 100 crop box starting at x = 50, and a red square at
// (60, 10)-(80, 30): 10 points inside the crop box's left edge, 70 below its top.
std::shared_ptr<Platform::PDFPage> croppedPage(int rotate) {
    fixtures::PdfBuilder builder;
    QPDFObjectHandle page = builder.addPage(200, 100, "1 0 0 rg 60 10 20 20 re f",
                                            QPDFObjectHandle::newNull(), rotate);
    page.replaceKey("/CropBox", QPDFObjectHandle::parse("[50 0 200 100]"));
    auto source = Platform::PDFSource::parse(builder.bytes());
    if (!source) return nullptr;
    Platform::PDFPageContent content = source->pages().at(0);
    content.source = source;
    return std::make_shared<Platform::PDFPage>(content);
}

bool isRed(QRgb p) { return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60; }
bool isWhite(QRgb p) { return qRed(p) > 245 && qGreen(p) > 245 && qBlue(p) > 245; }

}  // namespace

// The crop box is what is drawn, turned as the page's rotation says (clockwise on screen).
TEST(PDFPageRender, CropBoxTurnedByTheRotation) {
    struct Case {
        int rotate;
        QSize size;       // at 2 pixels per point
        QPoint red;       // the square's middle
    } cases[] = {
        {0, QSize(300, 200), QPoint(40, 160)},
        {90, QSize(200, 300), QPoint(40, 40)},
        {180, QSize(300, 200), QPoint(260, 40)},
        {270, QSize(200, 300), QPoint(160, 260)},
    };
    for (const Case& c : cases) {
        auto page = croppedPage(c.rotate);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->displaySize(), c.rotate % 180 ? QSizeF(100, 150) : QSizeF(150, 100));
        Platform::PDFRenderOptions options;
        options.scale = 2;
        const Platform::PDFRendering r = page->render(options);
        ASSERT_EQ(r.outcome, Platform::PDFRenderOutcome::Drawn) << c.rotate;
        ASSERT_EQ(r.image.size(), c.size) << c.rotate;
        EXPECT_TRUE(isRed(r.image.pixel(c.red))) << c.rotate;
        // Across the middle from the square: white.
        const QPoint other(c.size.width() - 1 - c.red.x(), c.size.height() - 1 - c.red.y());
        EXPECT_TRUE(isWhite(r.image.pixel(other))) << c.rotate;
    }
}

// A part drawn alone is that part of the whole bitmap, as far as antialiasing goes.
TEST(PDFPageRender, ClipIsThatPartOfTheWholeBitmap) {
    auto page = croppedPage(90);
    ASSERT_TRUE(page);
    Platform::PDFRenderOptions options;
    options.scale = 3;
    const QImage whole = page->render(options).image;
    ASSERT_EQ(whole.size(), QSize(300, 450));
    for (const QRect clip : {QRect(17, 23, 80, 70), QRect(250, 400, 100, 100)}) {
        options.clip = clip;
        const Platform::PDFRendering part = page->render(options);
        ASSERT_EQ(part.outcome, Platform::PDFRenderOutcome::Drawn);
        const QRect inside = clip.intersected(whole.rect());
        ASSERT_EQ(part.image.size(), inside.size());
        int differing = 0;
        for (int y = 0; y < inside.height(); ++y)
            for (int x = 0; x < inside.width(); ++x) {
                const QRgb a = part.image.pixel(x, y);
                const QRgb b = whole.pixel(inside.x() + x, inside.y() + y);
                if (std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) > 6) ++differing;
            }
        EXPECT_EQ(differing, 0) << clip.x();
    }
    options.clip = QRect(400, 0, 10, 10);  // beside the bitmap
    EXPECT_EQ(page->render(options).outcome, Platform::PDFRenderOutcome::Failed);
}

TEST(PDFPageRender, CancelledOrUndrawablePagesGiveNoImage) {
    auto page = croppedPage(0);
    ASSERT_TRUE(page);
    Platform::PDFRenderCancel cancel;
    cancel.cancel();
    Platform::PDFRenderOptions options;
    options.cancel = &cancel;
    const Platform::PDFRendering cancelled = page->render(options);
    EXPECT_EQ(cancelled.outcome, Platform::PDFRenderOutcome::Cancelled);
    EXPECT_TRUE(cancelled.image.isNull());

    // A page with nothing to draw it from.
    Platform::PDFPageContent nothing;
    nothing.boxes.fill(QRectF(0, 0, 100, 100));
    const Platform::PDFPage orphan(nothing);
    const Platform::PDFRendering failed = orphan.render(Platform::PDFRenderOptions());
    EXPECT_EQ(failed.outcome, Platform::PDFRenderOutcome::Failed);
    EXPECT_TRUE(failed.image.isNull());
}
