#include "PDFAndThumbnails/PDFView/PDFViewLayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Three pages of different shapes: wide, tall, large.
const std::vector<QSizeF> kSizes = {QSizeF(200, 100), QSizeF(100, 300), QSizeF(300, 200)};

struct LayoutCase {
    const char* name;
    int mode;
    double scale;
    int row;
    QSizeF document;
    std::vector<QRectF> rects;  // null: the page is not on show
};

}  // namespace

// Margins (8) and gaps (8) keep their size at every scale; pages are centred in their column,
// and in two-page rows the left pages end and the right ones begin at the middle line.
TEST(PDFViewLayout, PageRectanglesOfEachMode) {
    const LayoutCase cases[] = {
        {"single continuous", PDFViewLayout::SinglePageContinuous, 1, 0, QSizeF(316, 632),
         {QRectF(58, 8, 200, 100), QRectF(108, 116, 100, 300), QRectF(8, 424, 300, 200)}},
        {"single continuous at 2", PDFViewLayout::SinglePageContinuous, 2, 0, QSizeF(616, 1232),
         {QRectF(108, 8, 400, 200), QRectF(208, 216, 200, 600), QRectF(8, 824, 600, 400)}},
        {"single page, second", PDFViewLayout::SinglePage, 1, 1, QSizeF(116, 316),
         {QRectF(), QRectF(8, 8, 100, 300), QRectF()}},
        {"single page, row beyond the end", PDFViewLayout::SinglePage, 1, 9, QSizeF(316, 216),
         {QRectF(), QRectF(), QRectF(8, 8, 300, 200)}},
        {"two pages continuous", PDFViewLayout::TwoUpContinuous, 1, 0, QSizeF(624, 524),
         {QRectF(108, 108, 200, 100), QRectF(316, 8, 100, 300), QRectF(8, 316, 300, 200)}},
        {"two pages, first row", PDFViewLayout::TwoUp, 1, 0, QSizeF(424, 316),
         {QRectF(8, 108, 200, 100), QRectF(216, 8, 100, 300), QRectF()}},
        {"two pages, lone last page", PDFViewLayout::TwoUp, 1, 1, QSizeF(316, 216),
         {QRectF(), QRectF(), QRectF(8, 8, 300, 200)}},
    };
    for (const LayoutCase& c : cases) {
        const PDFViewLayout layout(kSizes, c.mode, c.scale, c.row);
        EXPECT_EQ(layout.documentSize(), c.document) << c.name;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(layout.pageRect(i), c.rects[size_t(i)]) << c.name << " page " << i;
    }
}

TEST(PDFViewLayout, PageAtPointAndNearestPage) {
    const PDFViewLayout layout(kSizes, PDFViewLayout::SinglePageContinuous, 1);
    struct Case {
        QPointF point;
        int exact;
        int nearest;
    } cases[] = {
        {QPointF(100, 50), 0, 0},      // on the first page
        {QPointF(150, 114), -1, 1},    // in the gap, nearer the second page
        {QPointF(150, 110), -1, 0},    // in the gap, nearer the first
        {QPointF(20, 200), -1, 1},     // beside the narrow second page
        {QPointF(-50, -50), -1, 0},    // outside the document
        {QPointF(150, 5000), -1, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(layout.pageAt(c.point, false), c.exact) << c.point.x() << "," << c.point.y();
        EXPECT_EQ(layout.pageAt(c.point, true), c.nearest) << c.point.x() << "," << c.point.y();
    }
    // A one-page mode knows only the page on show.
    const PDFViewLayout single(kSizes, PDFViewLayout::SinglePage, 1, 2);
    EXPECT_EQ(single.pageAt(QPointF(-100, -100), true), 2);
    EXPECT_EQ(PDFViewLayout({}, PDFViewLayout::SinglePage, 1).pageAt(QPointF(0, 0), true), -1);
}

TEST(PDFViewLayout, PageAtTheMiddleOfTheView) {
    const PDFViewLayout single(kSizes, PDFViewLayout::SinglePageContinuous, 1);
    EXPECT_EQ(single.pageAtCentre(QPointF(150, 200)), 1);
    EXPECT_EQ(single.pageAtCentre(QPointF(150, 112)), 0);  // between pages: the one above
    EXPECT_EQ(single.pageAtCentre(QPointF(150, 2)), 0);    // above the first row
    const PDFViewLayout two(kSizes, PDFViewLayout::TwoUpContinuous, 1);
    EXPECT_EQ(two.pageAtCentre(QPointF(312, 150)), 0);     // between the pages of a row: the left
    EXPECT_EQ(two.pageAtCentre(QPointF(350, 150)), 1);
    EXPECT_EQ(two.pageAtCentre(QPointF(500, 400)), 2);     // beside the lone page of the last row
}

TEST(PDFViewLayout, PagesMeetingAnArea) {
    std::vector<QSizeF> sizes(100, QSizeF(100, 100));
    const PDFViewLayout layout(sizes, PDFViewLayout::TwoUpContinuous, 1);
    // Rows of 100 points, 8 apart, from y = 8: y 500..700 meets rows 4 (440..540) to 6.
    const std::vector<int> expected = {8, 9, 10, 11, 12, 13};
    EXPECT_EQ(layout.pagesIn(QRectF(0, 500, 216, 200)), expected);
    EXPECT_EQ(layout.pagesIn(QRectF(112, 500, 104, 1)), std::vector<int>({9}));
    EXPECT_TRUE(layout.pagesIn(QRectF(0, 99999, 10, 10)).empty());
}

TEST(PDFViewLayout, AutomaticScale) {
    struct Case {
        const char* name;
        int mode;
        QSizeF viewport;
        int row;
        double scale;
    } cases[] = {
        {"continuous fits the widest page's width", PDFViewLayout::SinglePageContinuous,
         QSizeF(616, 100), 0, 2},
        {"one page fits whole, height bound", PDFViewLayout::SinglePage, QSizeF(216, 416), 1, 4.0 / 3},
        {"one page fits whole, width bound", PDFViewLayout::SinglePage, QSizeF(216, 4000), 1, 2},
        {"two pages continuous, gap kept", PDFViewLayout::TwoUpContinuous, QSizeF(624, 10), 0, 1},
        {"two pages, lone page", PDFViewLayout::TwoUp, QSizeF(616, 1000), 1, 2},
        {"clamped", PDFViewLayout::SinglePageContinuous, QSizeF(10, 10), 0, PDFViewLayout::kMinScale},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(PDFViewLayout::autoScale(kSizes, c.mode, c.viewport, c.row), c.scale) << c.name;
}
