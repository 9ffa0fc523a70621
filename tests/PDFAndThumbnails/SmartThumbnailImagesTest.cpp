#include "SmartThumbnailFixture.h"

#include "SmartPDF/SmartPDFDocumentManager.h"
#include "ViewFixtures.h"

#include <QScrollBar>

namespace {

using ThumbnailTest = SmartThumbnailFixture;

QImage imageOf(SmartThumbnailList* list, int row) { return list->objectValue(row).image(); }

// A row shows the placeholder until its thumbnail is drawn: the page's media box fitted into
// the thumbnail square.
TEST_F(ThumbnailTest, PlaceholderUntilTheThumbnailIsDrawn) {
    openPages(2);
    ASSERT_TRUE(waitForThumbnails());
    list->thumbnails().cache().clear();
    list->reloadData();
    const SmartThumbnail waiting = list->objectValue(0);
    EXPECT_TRUE(waiting.isPlaceholder());
    EXPECT_EQ(waiting.index(), 0) << "its commands still reach its page";
    EXPECT_FALSE(waiting.image().isNull());

    ASSERT_TRUE(waitForThumbnails());
    const SmartThumbnail drawn = list->objectValue(0);
    EXPECT_FALSE(drawn.isPlaceholder());
    const QSizeF points = QSizeF(drawn.image().size()) / drawn.image().devicePixelRatio();
    EXPECT_NEAR(points.height(), SmartThumbnail::kSide, 1) << "a letter page is upright";
    EXPECT_NEAR(points.width(), SmartThumbnail::kSide * 612.0 / 792, 1);
    EXPECT_FALSE(table->cellForRow(0)->objectValue()->isPlaceholder()) << "the cell shows it";
}

// A page rebuilt from its record is a new page and gets a new thumbnail; the others are not
// drawn again, nor are pages that only moved.
TEST_F(ThumbnailTest, ARebuiltPageGetsANewThumbnailAndTheOthersKeepTheirs) {
    openPages(3);
    ASSERT_TRUE(waitForThumbnails());
    std::vector<qint64> keys;
    for (int row = 0; row < 3; ++row) keys.push_back(imageOf(list, row).cacheKey());
    const int drawn = list->thumbnails().renderer().renderedCount();

    document->manager()->rotatePage(1, false);
    ASSERT_TRUE(waitForThumbnails());
    EXPECT_EQ(list->thumbnails().renderer().renderedCount(), drawn + 1);
    const QImage turned = imageOf(list, 1);
    EXPECT_NE(turned.cacheKey(), keys[1]);
    EXPECT_GT(turned.width(), turned.height()) << "the turned page lies on its side";
    EXPECT_EQ(imageOf(list, 0).cacheKey(), keys[0]);
    EXPECT_EQ(imageOf(list, 2).cacheKey(), keys[2]);

    document->manager()->movePages({0}, 3);
    ASSERT_TRUE(waitForThumbnails());
    EXPECT_EQ(list->thumbnails().renderer().renderedCount(), drawn + 1);
    EXPECT_EQ(imageOf(list, 2).cacheKey(), keys[0]) << "the moved page keeps its thumbnail";
}

// Only the rows near what is shown are drawn; the others are drawn as they come into view.
TEST_F(ThumbnailTest, OnlyRowsNearTheShownOnesAreDrawn) {
    openPages(40);
    ASSERT_TRUE(waitForThumbnails());
    const int shown = table->lastShownRow() - table->firstShownRow() + 1;
    ASSERT_GT(shown, 1);
    EXPECT_LE(list->thumbnails().renderer().renderedCount(), 3 * shown);
    EXPECT_TRUE(list->objectValue(39).isPlaceholder());

    table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum());
    ASSERT_TRUE(waitForThumbnails());
    EXPECT_EQ(table->lastShownRow(), 40) << "the footer";
    EXPECT_FALSE(list->objectValue(39).isPlaceholder());
    EXPECT_LT(list->thumbnails().renderer().renderedCount(), 40);
}

// A page that cannot be drawn keeps the placeholder and is not asked for again and again.
TEST_F(ThumbnailTest, APageThatCannotBeDrawnKeepsThePlaceholder) {
    openPages(2);
    ASSERT_TRUE(waitForThumbnails());
    ASSERT_TRUE(document->manager()->pdfDoc()->insertPage(fixtures::undrawablePage(QSizeF(612, 792)), 1));
    list->reloadData();
    ASSERT_TRUE(waitForThumbnails());
    const int drawn = list->thumbnails().renderer().renderedCount();
    for (int i = 0; i < 3; ++i) {
        list->reloadData();
        pumpEventsFor(50);
    }
    EXPECT_TRUE(list->objectValue(1).isPlaceholder());
    EXPECT_EQ(list->objectValue(1).index(), 1);
    EXPECT_FALSE(list->objectValue(2).isPlaceholder());
    EXPECT_EQ(list->thumbnails().renderer().renderedCount(), drawn) << "drawn again";
}

}  // namespace
