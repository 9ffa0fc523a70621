#include "Platform/Localized.h"

#include "Platform/StringTable.h"
#include "SmartPDF/SmartPDFSqueezeModes.h"

#include <gtest/gtest.h>

namespace {

class LocalizedTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Platform::StringTable::main().load("de")); }
    void TearDown() override { Platform::StringTable::main().unload(); }
};

TEST_F(LocalizedTest, AnswersTheEntryOrTheKey) {
    EXPECT_EQ(Platform::localizedString("Original"), "Original");
    EXPECT_EQ(Platform::localizedString("English"), "Englisch");
    EXPECT_EQ(Platform::localizedString("Not in the table"), "Not in the table");
    EXPECT_EQ(Platform::localizedString(""), "");
}

TEST_F(LocalizedTest, PresetTitlesAreLocalised) {
    const SmartPDFSqueezeModeList modes = defaultSqueezeModes();
    ASSERT_EQ(modes.size(), 3u);
    EXPECT_EQ(modes[0]->title(), "Starke Kompression");
    EXPECT_EQ(modes[1]->title(), "Mittlere Kompression");
    EXPECT_EQ(modes[2]->title(), "Geringe Kompression");
}

}  // namespace
