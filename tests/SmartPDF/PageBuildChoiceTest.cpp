/*
 * Tests choosePageBuild as a table: each row gives the facts about a page and whether a copy of it
 * or an image page is expected. The facts are filled by position: whether there is a mode, the
 * squeezed size, whether text would appear twice, and the page's own size.
 */
#include "SmartPDF/PageBuildChoice.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Stands for a squeeze without an encoding. As the largest value it loses every size comparison,
// so 900000 bytes still keep the page.
constexpr std::int64_t noCount = std::numeric_limits<std::int64_t>::max();

struct Row {
    const char* name;
    PageBuildFacts facts;
    PageBuildChoice built;
};

// Tests show the row by its name.
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

class PageBuildChoiceTable : public testing::TestWithParam<Row> {};

TEST_P(PageBuildChoiceTable, BuildsAsTheRowSays) {
    EXPECT_EQ(choosePageBuild(GetParam().facts), GetParam().built);
}

using C = PageBuildChoice;

// Doubled text outranks the sizes. Otherwise the page must be strictly smaller to stay: 4999
// against 5000 is a clone, 5000 against 5000 an image page.
INSTANTIATE_TEST_SUITE_P(
    Rows, PageBuildChoiceTable,
    testing::Values(
        Row{"NoModeKeepsThePage", {false, std::nullopt, false, 10}, C::clone},
        Row{"NoModeKeepsThePageEvenWithTextTwice", {false, std::nullopt, true, 10}, C::clone},
        Row{"RenderingFailedKeepsThePage", {true, std::nullopt, true, 10}, C::clone},
        Row{"TextTwiceTakesTheImageWhateverTheSizes", {true, 200000, true, 30000}, C::imagePage},
        Row{"NoPageDataTakesTheImage", {true, 200000, false, std::nullopt}, C::imagePage},
        Row{"SmallerPageKeepsThePage", {true, 200000, false, 30000}, C::clone},
        Row{"LargerScanTakesTheImage", {true, 40000, false, 900000}, C::imagePage},
        Row{"EqualSizesTakeTheImage", {true, 5000, false, 5000}, C::imagePage},
        Row{"OneByteSmallerKeepsThePage", {true, 5000, false, 4999}, C::clone},
        Row{"UnencodedSqueezeKeepsThePage", {true, noCount, false, 900000}, C::clone},
        Row{"UnencodedSqueezeWithTextTwiceTakesTheImage", {true, noCount, true, 900000}, C::imagePage}),
    [](const testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}  // namespace
