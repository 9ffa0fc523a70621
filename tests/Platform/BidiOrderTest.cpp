/*
 * Checks the reordering between logical and visual text in both directions; with right-to-left
 * text around it, "abc" keeps its letters' order while the words swap sides.
 */
#include "Platform/BidiOrder.h"

#include <QString>

#include <gtest/gtest.h>

namespace {
// UTF-32 gives one element per code point.
std::u32string u(const char* utf8) { return QString::fromUtf8(utf8).toStdU32String(); }
}  // namespace

TEST(BidiOrder, RightToLeftRunsAreReversedAndTheOrderIsItsOwnInverse) {
    struct Case {
        const char* logical;
        const char* visual;
    } cases[] = {
        {"Latin words", "Latin words"},
        {"عربي", "يبرع"},
        {"abc שלום def", "abc םולש def"},
        {"שלום abc עולם", "םלוע abc םולש"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Platform::visualOrder(u(c.logical)), u(c.visual)) << c.logical;
        EXPECT_EQ(Platform::visualOrder(u(c.visual)), u(c.logical)) << c.logical;
    }
}
