/*
 * Table tests for the two size formatters, comparing exact texts. File sizes step up by powers of
 * 1000 and memory sizes by powers of 1024.
 */
#include "Platform/ByteCountFormatter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>

namespace {

struct Case {
    std::int64_t bytes;
    const char* text;
};

// GoogleTest calls this to name the failing case by its byte count.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.bytes;
}

class ByteCountFormatterTest : public ::testing::TestWithParam<Case> {};

TEST_P(ByteCountFormatterTest, FileStyle) {
    EXPECT_EQ(Platform::ByteCountFormatter::fileSize(GetParam().bytes).toStdString(),
              GetParam().text);
}

// Decimals grow with the unit: none for KB, one for MB, two from GB up, with trailing zeros
// dropped. Rounding can change the unit: 999950000 is 999.95 MB, which would round to 1000.0 MB
// and so reads "1 GB".
INSTANTIATE_TEST_SUITE_P(
    Table, ByteCountFormatterTest,
    ::testing::Values(Case{0, "Zero KB"}, Case{1, "1 byte"}, Case{2, "2 bytes"},
                      Case{999, "999 bytes"}, Case{1000, "1 KB"}, Case{1499, "1 KB"},
                      Case{1500, "2 KB"}, Case{12345, "12 KB"}, Case{999499, "999 KB"},
                      Case{999500, "1 MB"},  // rounds up into the next unit
                      Case{1000000, "1 MB"}, Case{1500000, "1.5 MB"}, Case{1449999, "1.4 MB"},
                      Case{12345678, "12.3 MB"}, Case{999950000, "1 GB"},
                      Case{1250000000, "1.25 GB"}, Case{1205000000, "1.21 GB"},
                      Case{1000000000000, "1 TB"}, Case{-12345, "-12 KB"}, Case{-1, "-1 byte"},
                      Case{std::numeric_limits<std::int64_t>::max(), "9.22 EB"},
                      Case{std::numeric_limits<std::int64_t>::min(), "-9.22 EB"}));

class MemorySizeTest : public ::testing::TestWithParam<Case> {};

TEST_P(MemorySizeTest, BinaryUnits) {
    EXPECT_EQ(Platform::ByteCountFormatter::memorySize(GetParam().bytes).toStdString(),
              GetParam().text);
}

// 1536 bytes are 1.5 KB and round to 2 KB. The LL suffixes keep shifts such as 16 << 30 from
// overflowing int.
INSTANTIATE_TEST_SUITE_P(
    Table, MemorySizeTest,
    ::testing::Values(Case{1000, "1000 bytes"}, Case{1024, "1 KB"}, Case{1536, "2 KB"},
                      Case{1024 * 1024, "1 MB"}, Case{16LL << 30, "16 GB"},
                      Case{(31LL << 30) / 2, "15.5 GB"}, Case{1LL << 40, "1 TB"}));

}  // namespace
