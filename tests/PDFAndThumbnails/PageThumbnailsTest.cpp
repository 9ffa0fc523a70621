/*
 * Follows thumbnails from a first request, answered with a null image, through the thumbnailReady
 * signal to later requests served from the kept image. What is kept belongs to the page object,
 * not to its position or size.
 */
#include "PDFAndThumbnails/Rendering/PageThumbnails.h"
#include "ViewFixtures.h"
#include "support/PumpEvents.h"

#include <gtest/gtest.h>

#include <set>

TEST(PageThumbnails, DrawnOnceAndKeptByPageObject) {
    auto document = fixtures::squaresDocument({QSizeF(300, 400), QSizeF(600, 200), QSizeF(300, 400)});
    ASSERT_TRUE(document);
    PageThumbnails thumbnails;
    // A multiset keeps repeated signals for one page, which a set would hide.
    std::multiset<const Platform::PDFPage*> ready;
    QObject::connect(&thumbnails, &PageThumbnails::thumbnailReady,
                     [&ready](const Platform::PDFPage* p) { ready.insert(p); });
    const auto first = document->pageAtIndex(0);
    const auto wide = document->pageAtIndex(1);
    EXPECT_TRUE(thumbnails.thumbnail(first, 2).isNull());  // asked for, not there yet
    thumbnails.setShown({wide}, 2);
    // One signal comes from each way of asking: thumbnail() for the first page, setShown() for the
    // wide one.
    ASSERT_TRUE(fixtures::pumpEventsUntil([&] { return ready.size() == 2; }));

    const QImage small = thumbnails.thumbnail(first, 2);
    ASSERT_FALSE(small.isNull());
    EXPECT_EQ(small.size(), QSize(444, 592));  // 296 points at 2 pixels a point, page fitted
    EXPECT_EQ(small.devicePixelRatio(), 2);
    EXPECT_EQ(thumbnails.thumbnail(wide, 2).size(), QSize(592, 197));

    // Asked for again, nothing is drawn again; a page put in place of another gets its own.
    thumbnails.setShown({first, wide}, 2);
    // Same size as the first page, so only object identity can tell them apart.
    auto other = fixtures::squaresDocument({QSizeF(300, 400)});
    const auto replacement = other->pageAtIndex(0);
    EXPECT_TRUE(thumbnails.thumbnail(replacement, 2).isNull());
    ASSERT_TRUE(fixtures::pumpEventsUntil([&] { return ready.size() == 3; }));
    // Leaves time for a surplus fourth signal to show up before the count is checked.
    fixtures::pumpEventsUntil([] { return false; }, 100);
    EXPECT_EQ(ready.size(), 3u);
    EXPECT_EQ(ready.count(replacement.get()), 1u);
    EXPECT_FALSE(thumbnails.thumbnail(replacement, 2).isNull());
}
