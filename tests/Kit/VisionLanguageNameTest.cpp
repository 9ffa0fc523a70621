/*
 * Checks how a language code becomes a name for the user, with the German string table loaded by
 * the fixture. The table is asked first, then the current locale, and "English" is the last
 * resort.
 */
#include "Kit/VisionLanguageName.h"

#include "LocalizationFixture.h"
#include "Platform/LanguageDisplayName.h"

namespace {

using VisionLanguageNameTest = GermanTableTest;

TEST_F(VisionLanguageNameTest, NamesComeFromTheTableThenTheLocale) {
    struct Case {
        std::optional<QString> code;
        QString name;
    };
    // No code and an empty code differ: the first stands for en-US and gets a German name, the
    // second ends at the plain fallback.
    const Case cases[] = {
        {std::nullopt, "Englisch (Vereinigte Staaten)"},  // no code: en-US, named by the locale
        {QString("de-DE"), "Deutsch (Deutschland)"},
        {QString("fr"), "Französisch"},
        {QString("zh-Hans"), "Chinesisch, vereinfacht"},     // the table's "vision_" entry wins
        {QString("qqq"), "English"},                         // nobody names it
        {QString(""), "English"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.value_or("<none>").toStdString());
        EXPECT_EQ(visionLanguageName(c.code), c.name);
    }
}

TEST_F(VisionLanguageNameTest, FollowsTheCurrentLocale) {
    // The name has to change with the default locale at the next call, so it can't be kept from an
    // earlier one.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    EXPECT_EQ(visionLanguageName(QString("de-DE")), "German (Germany)");
    EXPECT_EQ(Platform::languageDisplayName("pt-BR", QLocale(QLocale::French, QLocale::France)),
              QString("portugais (Brésil)"));
}

}  // namespace
