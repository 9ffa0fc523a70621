/*
 * Pins down the value types for found text: which fields each constructor fills, when a box or a
 * size converts to its Qt counterpart, and that copies share no data. Fields are optionals and an
 * absent value is not the same as zero, so a conversion gives nothing unless each part is set.
 */
#include "SmartPDF/SmartFoundPage.h"

#include <gtest/gtest.h>

TEST(SmartFoundGeometry, ConstructorsSetExactlyTheirFields) {
    SmartFoundPage empty;
    EXPECT_FALSE(empty.size || empty.items || empty.fonts || empty.dpi);

    SmartFoundSize size(QSizeF(612, 792));
    EXPECT_EQ(size.w, 612.0);
    EXPECT_EQ(size.h, 792.0);

    SmartFoundPage page(size);
    ASSERT_TRUE(page.size);
    EXPECT_EQ(page.size->w, 612.0);
    EXPECT_FALSE(page.items || page.fonts || page.dpi);

    SmartFoundItem item("word", SmartFoundBox(1, 2, 3, 4));
    EXPECT_EQ(item.text, "word");
    ASSERT_TRUE(item.box);
    EXPECT_EQ(item.box->x, 1.0);
    EXPECT_EQ(item.box->y, 2.0);
    EXPECT_EQ(item.box->w, 3.0);
    EXPECT_EQ(item.box->h, 4.0);
    EXPECT_FALSE(item.font || item.bl || item.cf);
}

TEST(SmartFoundGeometry, RectAndSizeOnlyWhenComplete) {
    EXPECT_EQ(SmartFoundBox(10, 20, 30, 40).rect(), QRectF(10, 20, 30, 40));
    EXPECT_EQ(SmartFoundSize(QSizeF(612, 792)).size(), QSizeF(612, 792));

    // Each box with one value missing converts to nothing.
    for (int missing = 0; missing < 4; ++missing) {
        SmartFoundBox box(1, 2, 3, 4);
        // Pointers to the four fields let one loop clear each in turn, so a conversion that forgot
        // to check one of them would fail for that index.
        std::optional<double>* fields[] = {&box.x, &box.y, &box.w, &box.h};
        fields[missing]->reset();
        EXPECT_EQ(box.rect(), std::nullopt) << missing;
    }
    SmartFoundSize onlyW;
    onlyW.w = 5;
    EXPECT_EQ(onlyW.size(), std::nullopt);
    SmartFoundSize onlyH;
    onlyH.h = 5;
    EXPECT_EQ(onlyH.size(), std::nullopt);

    // Copied one to one: no flipping, negative extents kept.
    EXPECT_EQ(SmartFoundBox(-1, -2, -3, 0.5).rect(), QRectF(-1, -2, -3, 0.5));
}

TEST(SmartFoundGeometry, CopiesAreIndependent) {
    SmartFoundPage page(SmartFoundSize(QSizeF(100, 200)));
    page.items = std::vector<SmartFoundItem>{SmartFoundItem("a", SmartFoundBox(0, 0, 1, 1))};
    SmartFoundPage copy = page;
    // One change goes through the list and one through the size, as a shared list would let the
    // original's text change too.
    copy.items->front().text = "b";
    copy.size->w = 1;
    EXPECT_EQ(page.items->front().text, "a");
    EXPECT_EQ(page.size->w, 100.0);
}
