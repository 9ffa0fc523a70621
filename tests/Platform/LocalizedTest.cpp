/*
 * Looks up and formats texts against the German string table. The table is shared by the whole
 * process, so the fixture loads German before each test and puts the base language back
 * afterwards.
 */
#include "Platform/Localized.h"

#include "Platform/StringTable.h"
#include "SmartPDF/SmartPDFSqueezeModes.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

class LocalizedTest : public ::testing::Test {
protected:
    // If the table fails to load, the fatal assertion skips the test body, but TearDown still
    // runs.
    void SetUp() override { ASSERT_TRUE(Platform::StringTable::main().load("de")); }
    void TearDown() override { Platform::StringTable::main().load(Platform::StringTable::baseLanguage); }
};

TEST_F(LocalizedTest, AnswersTheEntryOrTheKey) {
    EXPECT_EQ(Platform::localizedString("Original"), "Original");
    EXPECT_EQ(Platform::localizedString("English"), "Englisch");
    EXPECT_EQ(Platform::localizedString("Not in the table"), "Not in the table");
    EXPECT_EQ(Platform::localizedString(""), "");
}

TEST_F(LocalizedTest, FallbackAnswersWhenTheTableLacksTheKey) {
    EXPECT_EQ(Platform::localized("English"), "Englisch");
    EXPECT_EQ(Platform::localized("English", "fallback"), "Englisch");
    EXPECT_EQ(Platform::localized("Not in the table", "fallback"), "fallback");
}

TEST_F(LocalizedTest, FormatsAreFilledInTheCurrentLocale) {
    // A default-constructed QLocale copies the current default, which is put back at the end. The
    // loop uses only EXPECT, so a failed case cannot return early and leave German set for later
    // tests.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    struct Case {
        QString key;
        QVariantList arguments;
        QString text;
    };
    // The locale gives 3.14159 its decimal comma, yet 12345 gets no grouping. A missing argument
    // becomes empty text, and an unknown conversion such as %k is left as it stands.
    const Case cases[] = {
        {"%d words found.", {12345}, "12345 Wörter gefunden."},
        {"%@ crashed in the previous run", {"Quillo"}, "Quillo ist beim letzten Mal abgestürzt"},
        {"%.1f %% of %ld", {3.14159, 7}, "3,1 % of 7"},
        {"%2$@ before %1$@", {"a", "b"}, "b before a"},
        {"%@ and %@", {"only"}, "only and "},
        {"100% sure %k", {}, "100% sure %k"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        EXPECT_EQ(Platform::localizedFormat(c.key, c.arguments), c.text);
    }
    QLocale::setDefault(previous);
}

TEST_F(LocalizedTest, PresetTitlesAreLocalised) {
    const SmartPDFSqueezeModeList modes = defaultSqueezeModes();
    ASSERT_EQ(modes.size(), 3u);
    EXPECT_EQ(modes[0]->title(), "Starke Kompression");
    EXPECT_EQ(modes[1]->title(), "Mittlere Kompression");
    EXPECT_EQ(modes[2]->title(), "Geringe Kompression");
}

}  // namespace
