/*
 * Pins down how the text helpers behave at their edges: slice bounds outside the text, empty
 * search text, percent encoding, and bytes that are not UTF-8. The tests call the free functions
 * directly with literal input and share no state, so their order does not matter.
 */
#include "Kit/QZString.h"

#include <gtest/gtest.h>

using namespace QZString;

TEST(QZStringTest, SliceTakesFromUpToButExcluding) {
    struct Case {
        const char* text;
        qsizetype from, to;
        const char* slice;
    };
    // Bounds beyond either end are clamped: -3 to 2 gives "ab" and 4 to 100 gives "ef". A range
    // that ends before it starts, 4 to 2, is empty.
    for (const Case& c : {Case{"abcdef", 0, 3, "abc"}, Case{"abcdef", 2, 4, "cd"},
                          Case{"abcdef", 4, 100, "ef"}, Case{"abcdef", -3, 2, "ab"},
                          Case{"abcdef", 4, 2, ""}, Case{"", 0, 255, ""}})
        EXPECT_EQ(sliceFrom(c.text, c.from, c.to), c.slice) << c.text << " " << c.from << " " << c.to;
    // A character outside the basic plane is never cut in half.
    const QString emoji = QString::fromUtf8("ab\xF0\x9F\x98\x80" "c");
    // The emoji fills two UTF-16 units, 2 and 3. An end of 3 falls between them, so the slice
    // stops before the pair.
    EXPECT_EQ(sliceFrom(emoji, 0, 3), "ab");
    EXPECT_EQ(sliceFrom(emoji, 0, 4), QString::fromUtf8("ab\xF0\x9F\x98\x80"));
}

TEST(QZStringTest, ContainsAndIsTrue) {
    EXPECT_TRUE(contains("threadId=7", "Id"));
    EXPECT_FALSE(contains("threadId=7", "id="));
    // Unlike QString::contains(), an empty search text counts as not found.
    EXPECT_FALSE(contains("abc", ""));
    EXPECT_TRUE(isTrue("x"));
    EXPECT_FALSE(isTrue(""));
}

TEST(QZStringTest, UrlEncodeAndParseQueryRoundTrip) {
    const QString value = "Version 1.0 & more/ä?=";
    const QString encoded = urlEncode(value);
    EXPECT_EQ(encoded, "Version%201.0%20%26%20more%2F%C3%A4%3F%3D");
    // The leading question mark is skipped, the first of two equal keys wins (42, not 43), and a
    // key without "=" is still present.
    const auto query = parseQuery("?threadId=42&body=" + encoded + "&threadId=43&flag");
    EXPECT_EQ(query.value("threadId"), "42");
    EXPECT_EQ(query.value("body"), value);
    EXPECT_TRUE(query.contains("flag"));
    EXPECT_TRUE(parseQuery("").isEmpty());
}

TEST(QZStringTest, UrlOfText) {
    EXPECT_EQ(URL("quillo://support?threadId=1").host(), "support");
    EXPECT_FALSE(URL("http://exa mple.org").isValid());
}

TEST(QZStringTest, DataAsUtf8Text) {
    EXPECT_EQ(string(QByteArray("gr\xC3\xBC\xC3\x9F")).value(), QString::fromUtf8("grüß"));
    // Bytes that are not UTF-8 give no value, whereas empty data below gives a value that is the
    // empty string.
    EXPECT_FALSE(string(QByteArray("\xFF\xFE")));
    EXPECT_FALSE(string(QByteArray("ab\xC3")));  // cut inside a character
    EXPECT_EQ(string(QByteArray()).value(), "");
}

TEST(QZStringTest, FilterKeepsOrderAndJoin) {
    const std::vector<int> kept = qzFilter(std::vector<int>{5, 2, 8, 1, 9}, [](int v) { return v > 4; });
    EXPECT_EQ(kept, (std::vector<int>{5, 8, 9}));
    const QStringList codes = qzFilter(QStringList{"eng", "", "deu"}, [](const QString& s) { return isTrue(s); });
    EXPECT_EQ(join(codes, "+"), "eng+deu");
}
