/*
 * Checks the record kept beside a page: its identity, its rotations and whether the original page
 * has text. A record starts fresh, and prepare() reads text and rotation from the original page,
 * if there is one, and ends the freshness. Later calls leave what was read alone. The text
 * rotation is computed separately, from the stored rotations.
 */
#include "Platform/Uuid.h"
#include "SmartPDF/SmartPDFDocument.h"
#include "SmartPDF/SmartPDFPage.h"
#include "SmartPDF/SmartPDFPageMeta.h"
#include "support/PdfBuilder.h"

#include <gtest/gtest.h>

namespace {

// Gives null when the document cannot be opened. The document itself is released on return, so the
// page has to remain usable without it.
std::shared_ptr<SmartPDFPage> pageWithText(const std::string& text, int rotate = 0) {
    fixtures::PdfBuilder builder;
    builder.addTextPage(text, 612, 792, rotate);
    auto doc = SmartPDFDocument::initWithData(builder.bytes());
    return doc ? doc->page(0) : nullptr;
}

TEST(SmartPDFPageMeta, NewRecordsAreFreshWithDistinctCanonicalIds) {
    SmartPDFPageMeta a, b;
    EXPECT_NE(a.id(), b.id());
    EXPECT_TRUE(Platform::Uuid::isCanonical(a.id()));
    EXPECT_TRUE(a.fresh);
    EXPECT_FALSE(a.originalPage);
    EXPECT_FALSE(a.originalPageHasText);
    EXPECT_FALSE(a.originalImage || a.foundPage || a.squeeze || a.thumbnailImage);
    EXPECT_EQ(a.rotation + a.textRotation + a.originalPageRotation, 0);
}

TEST(SmartPDFPageMeta, PrepareWithoutPageOnlyEndsFreshness) {
    SmartPDFPageMeta meta;
    meta.prepare();
    EXPECT_FALSE(meta.fresh);
    EXPECT_FALSE(meta.originalPageHasText);
    EXPECT_EQ(meta.originalPageRotation, 0);
}

struct TextCase {
    const char* text;
    bool hasText;
};

class PrepareText : public ::testing::TestWithParam<TextCase> {};

TEST_P(PrepareText, TakesThePagesTextAndRotationOnce) {
    auto page = pageWithText(GetParam().text, 90);
    ASSERT_TRUE(page);
    SmartPDFPageMeta meta;
    // The page has to be set before prepare(), since that call ends the freshness whether or not
    // it finds a page.
    meta.originalPage = page;
    meta.prepare();
    EXPECT_FALSE(meta.fresh);
    EXPECT_EQ(meta.originalPageHasText, GetParam().hasText);
    EXPECT_EQ(meta.originalPageRotation, 90);

    // A second prepare changes nothing, even after the page turned.
    page->setRotation(180);
    meta.prepare();
    EXPECT_EQ(meta.originalPageRotation, 90);
    EXPECT_EQ(meta.originalPageHasText, GetParam().hasText);
}

INSTANTIATE_TEST_SUITE_P(Table, PrepareText,
                         ::testing::Values(TextCase{"", false}, TextCase{"    ", false},
                                           TextCase{"x", true}, TextCase{"  Hello  ", true}));

TEST(SmartPDFPageMeta, VisibleTextIgnoresWhiteSpaceAndLineEnds) {
    EXPECT_FALSE(SmartPDFPageMeta::hasVisibleText(""));
    // Besides the ASCII blanks this holds a no-break space, a line separator and an ideographic
    // space, so the test for white space must know Unicode.
    EXPECT_FALSE(SmartPDFPageMeta::hasVisibleText(QString::fromUtf8(" \t\r\n\u00a0\u2028\u3000")));
    EXPECT_TRUE(SmartPDFPageMeta::hasVisibleText(" \n.\n "));
}

TEST(SmartPDFPageMeta, TextRotationIsThePlainSum) {
    // The sum is not brought into the range of one turn: 270 + 180 stays 450 and a negative result
    // stays negative.
    struct {
        int original, rotation, expected;
    } cases[] = {{90, -90, 0}, {270, 180, 450}, {0, -270, -270}};
    for (const auto& c : cases) {
        SmartPDFPageMeta meta;
        meta.originalPageRotation = c.original;
        meta.rotation = c.rotation;
        meta.updateTextRotation();
        EXPECT_EQ(meta.textRotation, c.expected);
    }
}

TEST(SmartPDFPageMeta, CopiesAreIndependentValues) {
    SmartPDFPageMeta meta;
    SmartPDFPageMeta copy = meta;
    copy.rotation = 90;
    copy.fresh = false;
    // A copy keeps the id, so equal ids do not mean the same object; distinct ids come from
    // creating new records.
    EXPECT_EQ(copy.id(), meta.id());
    EXPECT_EQ(meta.rotation, 0);
    EXPECT_TRUE(meta.fresh);
}

}  // namespace
