/*
 * Checks that new identifiers are canonical and distinct, and that the canonical check refuses
 * near misses.
 */
#include "Platform/Uuid.h"

#include <gtest/gtest.h>

#include <set>

TEST(Uuid, CanonicalUpperCaseAndUnique) {
    std::set<QString> seen;
    for (int i = 0; i < 200; ++i) {
        QString text = Platform::Uuid::newString();
        EXPECT_TRUE(Platform::Uuid::isCanonical(text)) << text.toStdString();
        // Eight digits, a hyphen, four digits and a hyphen fill positions 0 to 13, so the version
        // digit is at 14.
        EXPECT_EQ(text[14], u'4') << "version 4";
        seen.insert(text);
    }
    // A repeated text would leave the set smaller.
    EXPECT_EQ(seen.size(), 200u);
}

TEST(Uuid, RecognisesOnlyTheCanonicalForm) {
    EXPECT_TRUE(Platform::Uuid::isCanonical("0123ABCD-4567-89EF-0123-456789ABCDEF"));
    for (const char* bad : {"0123abcd-4567-89ef-0123-456789abcdef",   // lower case
                            "{0123ABCD-4567-89EF-0123-456789ABCDEF}",  // braces
                            "0123ABCD456789EF0123456789ABCDEF",        // no hyphens
                            "0123ABCD-4567-89EF-0123-456789ABCDEG", ""})
        EXPECT_FALSE(Platform::Uuid::isCanonical(bad)) << bad;
}
