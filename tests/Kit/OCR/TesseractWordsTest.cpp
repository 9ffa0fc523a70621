#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "Kit/OCR/TesseractWords.h"

namespace {

struct SplitCase {
    const char* name;
    QRectF previous;
    QRectF next;
    bool continues;
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class SplitWord : public ::testing::TestWithParam<SplitCase> {};

// Only a word that starts over the ink of the one before it and ends beyond it is its rest;
// words apart, touching, inside its box or on another line stay words of their own, whichever
// way the line runs.
TEST_P(SplitWord, IsTheRestOfTheWordBeforeOnlyOverItsInk) {
    const SplitCase& c = GetParam();
    EXPECT_EQ(TesseractWords::continues(c.previous, c.next), c.continues);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, SplitWord,
    ::testing::Values(
        // The engine's "you’" and "ll" on the corpus's letter page, in points.
        SplitCase{"apostrophe", {83.04, 349.68, 20.16, 7.92}, {98.40, 348.72, 6.24, 10.32}, true},
        SplitCase{"spaced", {83, 349, 20, 8}, {106, 349, 12, 8}, false},
        SplitCase{"touching", {83, 349, 20, 8}, {103, 349, 12, 8}, false},
        // Italic boxes reach a little into the next word's.
        SplitCase{"slanted", {83, 349, 20, 8}, {101, 349, 12, 8}, false},
        // Right to left: the next word stands to the left.
        SplitCase{"right to left, spaced", {100, 349, 20, 8}, {80, 349, 16, 8}, false},
        SplitCase{"right to left, over its ink", {100, 349, 20, 8}, {96, 349, 8, 8}, true},
        // A vertical line: the next word stands below.
        SplitCase{"vertical", {100, 100, 10, 10}, {100, 112, 10, 10}, false},
        // The engine's box of one word may reach across the words after it.
        SplitCase{
            "inside a box too wide", {143.8, 489.6, 81.8, 7.4}, {177.6, 487.7, 3.6, 10.5}, false},
        SplitCase{"ending with a box too wide",
                  {143.8, 489.6, 81.8, 7.4},
                  {184.6, 489.6, 41, 7.4},
                  false},
        SplitCase{"another line", {83, 349, 20, 8}, {90, 356, 12, 8}, false},
        SplitCase{"empty box", {83, 349, 20, 8}, {90, 349, 0, 8}, false}),
    [](const ::testing::TestParamInfo<SplitCase>& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(TesseractWords, AJoinedWordSpansBothPartsWithTheLowerConfidence) {
    VyrOCRWord word{
        QStringLiteral("you’"), QRectF(83, 350, 20, 8), 91, 357.5,
        VyrOCRFont{QStringLiteral("Times"), 10, false, false, false, false, true, false}};
    const VyrOCRWord rest{QStringLiteral("ll"), QRectF(98, 348, 7, 11), 62, 358, std::nullopt};
    TesseractWords::join(word, rest);
    EXPECT_EQ(word.text, QStringLiteral("you’ll"));
    EXPECT_EQ(word.box, QRectF(83, 348, 22, 11));
    EXPECT_EQ(word.confidence, 62);
    EXPECT_EQ(word.baseline, 357.5);
    ASSERT_TRUE(word.font);
    EXPECT_EQ(word.font->name, QStringLiteral("Times"));
}

}  // namespace
