/*
 * Pins down the version order that decides whether an update is newer. One table lists pairs with
 * a strict order, a second lists different spellings of the same version, and the last test covers
 * which texts count as a version at all.
 */
#include "Kit/Update/VersionComparator.h"

#include <gtest/gtest.h>

namespace {

struct Ordering {
    const char* older;
    const char* newer;
};

class VersionOrderTest : public ::testing::TestWithParam<Ordering> {};

// Both directions are checked, since a comparison that always answered "less" would pass the first
// line alone.
TEST_P(VersionOrderTest, OlderComesBeforeNewer) {
    const QString older = QString::fromLatin1(GetParam().older);
    const QString newer = QString::fromLatin1(GetParam().newer);
    EXPECT_LT(VersionComparator::compare(older, newer), 0) << GetParam().older << " < " << GetParam().newer;
    EXPECT_GT(VersionComparator::compare(newer, older), 0) << GetParam().newer << " > " << GetParam().older;
}

// Letters are compared before the number behind them, so b10 still comes before rc1. The last pair
// is the largest unsigned 64-bit value and its successor: numbers read into such an integer would
// overflow and lose the order.
INSTANTIATE_TEST_SUITE_P(Table, VersionOrderTest,
                         ::testing::Values(Ordering{"1.9", "1.10"},      // numbers, not text
                                           Ordering{"1", "2"},
                                           Ordering{"1.0", "1.0.1"},     // a further number
                                           Ordering{"2.0b1", "2.0"},     // letters mark a pre-release
                                           Ordering{"2.0b1", "2.0b2"},
                                           Ordering{"2.0a9", "2.0b1"},
                                           Ordering{"2.0b10", "2.0rc1"},
                                           Ordering{"2.0b1", "2.0.1"},   // a number beats letters
                                           Ordering{"2.0", "2.0.0.1"},
                                           Ordering{"99", "100"},
                                           Ordering{"1.2.3", "1.2.10"},
                                           Ordering{"18446744073709551615", "18446744073709551616"}));

struct Same {
    const char* a;
    const char* b;
};

class VersionSameTest : public ::testing::TestWithParam<Same> {};

TEST_P(VersionSameTest, CompareEqual) {
    EXPECT_EQ(VersionComparator::compare(QString::fromLatin1(GetParam().a), QString::fromLatin1(GetParam().b)), 0);
}

// Missing parts count as zero, leading zeros and letter case don't matter, and '-', '_' and '.'
// separate alike. So "2.0" equals "2.0.0", while "1.0" is below "1.0.1" in the table above.
INSTANTIATE_TEST_SUITE_P(Table, VersionSameTest,
                         ::testing::Values(Same{"1.0", "1.0"}, Same{"2.0", "2.0.0"},
                                           Same{"1.01", "1.1"}, Same{"2.0B1", "2.0b1"},
                                           Same{"1-2_3", "1.2.3"}));

TEST(VersionComparatorTest, TellsVersionsFromOtherTexts) {
    for (const char* valid : {"1", "1.10", "2.0b1", "2.0-rc.2", "10_3", "123"})
        EXPECT_TRUE(VersionComparator::isValid(QString::fromLatin1(valid))) << valid;
    // A version starts with a digit and has no empty part, so a separator at either end or a
    // doubled one rules it out. The last text consists of digits outside ASCII, which don't count,
    // and is the reason for fromUtf8 here.
    for (const char* invalid : {"", "b1", ".1", "1.", "1..2", "1.0 beta", "v1.0", "1.0!", "١٢"})
        EXPECT_FALSE(VersionComparator::isValid(QString::fromUtf8(invalid))) << invalid;
}

}  // namespace
