/*
 * Runs the word counter over a table of texts, each with the locale that sets its word boundaries.
 * One parameterised test does the counting, and each row appears as a test under its own name.
 */
#include "Platform/WordCount.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    const char* locale;
    const char* text;  // UTF-8
    qsizetype words;
};

class WordCountTest : public ::testing::TestWithParam<Case> {};

TEST_P(WordCountTest, CountsWordsNotSpacesOrPunctuation) {
    const Case& c = GetParam();
    EXPECT_EQ(
        Platform::wordCount(QString::fromUtf8(c.text), QLocale(QString::fromLatin1(c.locale))),
        c.words);
}

// In "Page 12 of 3.5" the point does not split the number, which gives four words.
INSTANTIATE_TEST_SUITE_P(
    Texts, WordCountTest,
    ::testing::Values(
        Case{"Empty", "en_US", "", 0},
        Case{"OnlySpacesAndPunctuation", "en_US", "  \n\t... -- !? ", 0},
        Case{"ThreeWords", "en_US", "one two three", 3},
        Case{"PunctuationAndLineEnds", "en_US", "Hello, world!\nSecond line.", 4},
        Case{"ContractionIsOneWord", "en_US", "don't stop", 2},
        Case{"NumbersCount", "en_US", "Page 12 of 3.5", 4},
        Case{"GermanUmlauts", "de_DE", "Größe und Maße", 3},
        // No spaces: ICU's dictionary finds the two words (Thai "hello", "thank you").
        Case{"ThaiWithoutSpaces", "th_TH",
             "\xE0\xB8\xAA\xE0\xB8\xA7\xE0\xB8\xB1\xE0\xB8\xAA"
             "\xE0\xB8\x94\xE0\xB8\xB5\xE0\xB8\x82\xE0\xB8\xAD"
             "\xE0\xB8\x9A\xE0\xB8\x84\xE0\xB8\xB8\xE0\xB8\x93",
             2}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
