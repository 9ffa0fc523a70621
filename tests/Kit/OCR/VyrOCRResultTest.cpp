/*
 * Runs a real recognition on a drawn two-word picture, writes the result as JSON and parses that
 * JSON with SmartFoundPage, then compares each parsed field with the value it came from, so a key
 * or unit on which the two sides differ fails here.
 */
#include "Kit/OCR/VyrOCR.h"
#include "SmartPDF/SmartFoundPage.h"
#include "support/TextImage.h"

#include <gtest/gtest.h>

// The recognition's JSON is read by the engine as a found page, field by field.
TEST(VyrOCRResultTest, JsonDecodesAsAFoundPage) {
    QImage image = renderText({{"quick", "brown"}}).image;
    // 5906 × 0.0254 is 150.01, yet exactly 150 is expected below, so the resolution must be
    // rounded on its way.
    image.setDotsPerMeterX(5906);  // 150 dpi
    VyrOCR ocr;
    ocr.setLanguages("eng");
    auto result = ocr.performWithImage(image, nullptr);
    ASSERT_TRUE(result);
    ASSERT_EQ(result->words.size(), 2u);
    // Fonts appear only where the engine reports them; give the second word one.
    result->words[1].font = VyrOCRFont{"DejaVu Sans", 11, true, false, false, false, false, true};
    // The page's font list is separate from the fonts of its words, so it is filled too.
    result->fonts.push_back(*result->words[1].font);

    const auto page = SmartFoundPage::fromJsonData(result->toJSONData().value());
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->size);
    EXPECT_EQ(page->size->w, image.width());
    EXPECT_EQ(page->size->h, image.height());
    EXPECT_EQ(page->dpi, 150);
    ASSERT_TRUE(page->items);
    ASSERT_EQ(page->items->size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const SmartFoundItem& item = (*page->items)[i];
        const VyrOCRWord& word = result->words[i];
        EXPECT_EQ(item.text, word.text);
        ASSERT_TRUE(item.box && item.box->rect());
        EXPECT_EQ(*item.box->rect(), word.box);
        EXPECT_EQ(item.cf, word.confidence);
        EXPECT_EQ(item.bl, word.baseline);
    }
    // A word without a font must parse to no font at all, not to one with default values.
    EXPECT_FALSE((*page->items)[0].font);
    const auto& font = (*page->items)[1].font;
    ASSERT_TRUE(font);
    EXPECT_EQ(font->name, "DejaVu Sans");
    EXPECT_EQ(font->size, 11);
    EXPECT_EQ(font->bold, true);
    EXPECT_EQ(font->underline, true);
    EXPECT_EQ(font->italic, false);
    ASSERT_TRUE(page->fonts);
    EXPECT_EQ(page->fonts->size(), 1u);
}
