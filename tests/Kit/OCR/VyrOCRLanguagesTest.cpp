/*
 * Checks which recognition languages are offered, how they are titled, and how the list view and
 * the stored "languages" setting follow each other. The setting is one string of codes joined by
 * "+", such as "eng+deu". The view reads it when it is built and writes it back as items are
 * checked or unchecked, so the tests set up the setting first, then create the view, then change
 * check states and read the stored string.
 */
#include "Kit/OCR/VyrOCRLanguageViewController.h"
#include "Kit/OCR/VyrOCRLanguages.h"
#include "Kit/OCR/VyrOCRSettings.h"
#include "Kit/OCR/VyrOCRVision.h"
#include "Kit/LocalizationFixture.h"

#include "Platform/UserDefaults.h"

#include <QListWidget>

#include <gtest/gtest.h>

namespace {

QStringList codesOf(const std::vector<VyrOCRLanguage>& languages) {
    QStringList codes;
    for (const auto& language : languages) codes << language.code;
    return codes;
}

// Finds a row by the code in its user role, as the visible text changes with the table loaded.
// Returns null when the code has no row.
QListWidgetItem* itemFor(QListWidget* list, const QString& code) {
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->data(Qt::UserRole).toString() == code) return list->item(row);
    return nullptr;
}

// Clears the stored setting before and after each test, so each one starts from the default and
// leaves no choice behind for the next.
class LanguageSetting : public ::testing::Test {
protected:
    void SetUp() override { Platform::UserDefaults::standard().removeObject("languages"); }
    void TearDown() override { Platform::UserDefaults::standard().removeObject("languages"); }
};

}  // namespace

TEST(VyrOCRLanguagesTest, InstalledLanguagesHaveEnglishTitles) {
    const auto languages = VyrOCRLanguages::sharedObject().languages();
    const QStringList codes = codesOf(languages);
    ASSERT_TRUE(codes.contains("eng"));
    ASSERT_TRUE(codes.contains("deu"));
    // Tesseract's "osd" data detects orientation and script; it is no language to offer for
    // reading.
    EXPECT_FALSE(codes.contains("osd"));
    for (const auto& language : languages) {
        if (language.code == "eng") {
            EXPECT_EQ(language.title, "English");
        }
        if (language.code == "deu") {
            EXPECT_EQ(language.title, "German");
        }
    }
    EXPECT_EQ(VyrOCRLanguages::titleForCode("chi_sim"), "Chinese (Simplified)");
    // A code without a known title is shown as the code itself.
    EXPECT_EQ(VyrOCRLanguages::titleForCode("xqz"), "xqz");
}

TEST(VyrOCRLanguagesTest, OnlyPlainCodesNameLanguageFiles) {
    for (const char* code : {"eng", "chi_sim", "deu"}) EXPECT_TRUE(VyrOCRLanguages::isWellFormedCode(code)) << code;
    // Path parts, dots, spaces, a leading underscore and the empty string are all refused, so a
    // code can't lead out of the folder of language files.
    for (const char* code : {"", "../eng", "eng/..", "script/Latin", "eng.traineddata", "e ng", "_x"})
        EXPECT_FALSE(VyrOCRLanguages::isWellFormedCode(code)) << code;
}

TEST(VyrOCRLanguagesTest, VisionIsNotAvailable) {
    EXPECT_FALSE(VyrOCRVision::isAvailable());
    EXPECT_TRUE(VyrOCRVision::availableLanguages().isEmpty());
}

TEST_F(LanguageSetting, AbsentSettingMeansEnglish) {
    EXPECT_EQ(VyrOCRSettings::languages(), "eng");
}

TEST_F(LanguageSetting, ViewListsLanguagesAndWritesTheChecked) {
    VyrOCRLanguageViewController view;
    QListWidget* list = view.list();
    EXPECT_EQ(list->count(), int(VyrOCRLanguages::sharedObject().languages().size()));
    QListWidgetItem* eng = itemFor(list, "eng");
    QListWidgetItem* deu = itemFor(list, "deu");
    ASSERT_TRUE(eng && deu);
    EXPECT_EQ(eng->text(), "English");
    // With nothing stored, the default "eng" shows as checked.
    EXPECT_EQ(eng->checkState(), Qt::Checked);
    EXPECT_EQ(deu->checkState(), Qt::Unchecked);

    // Changing the check state is enough to store the setting; there is no separate save step.
    deu->setCheckState(Qt::Checked);
    EXPECT_EQ(Platform::UserDefaults::standard().stringForKey("languages"), "eng+deu");
    eng->setCheckState(Qt::Unchecked);
    EXPECT_EQ(Platform::UserDefaults::standard().stringForKey("languages"), "deu");
    // The last language stays: recognition needs one.
    deu->setCheckState(Qt::Unchecked);
    EXPECT_EQ(deu->checkState(), Qt::Checked);
    EXPECT_EQ(Platform::UserDefaults::standard().stringForKey("languages"), "deu");
}

TEST_F(LanguageSetting, ViewKeepsOrderAndLanguagesNotInstalled) {
    // "qqz" stands for a language that has no data installed.
    VyrOCRSettings::setLanguages("qqz+deu");
    VyrOCRLanguageViewController view;
    EXPECT_EQ(itemFor(view.list(), "deu")->checkState(), Qt::Checked);
    itemFor(view.list(), "eng")->setCheckState(Qt::Checked);
    // The newly checked code goes to the end, and "qqz" keeps its first place, so editing the list
    // doesn't drop it.
    EXPECT_EQ(Platform::UserDefaults::standard().stringForKey("languages"), "qqz+deu+eng");
}

// Under the German table the list names the languages in German, in German order.
class GermanLanguageList : public GermanTableTest {
protected:
    // The setting is cleared here as well, since the base class restores only the string table and
    // the locale.
    void TearDown() override {
        Platform::UserDefaults::standard().removeObject("languages");
        GermanTableTest::TearDown();
    }
};

TEST_F(GermanLanguageList, TitlesAreLocalised) {
    VyrOCRLanguageViewController view;
    QListWidgetItem* eng = itemFor(view.list(), "eng");
    QListWidgetItem* deu = itemFor(view.list(), "deu");
    ASSERT_TRUE(eng && deu);
    EXPECT_EQ(eng->text(), "Englisch");
    EXPECT_EQ(deu->text(), "Deutsch");
    // Deutsch sorts before Englisch, so the German row comes first.
    EXPECT_LT(view.list()->row(deu), view.list()->row(eng));
    deu->setCheckState(Qt::Checked);
    // "eng" was already chosen by default and "deu" is added after it, although the list shows
    // them the other way round.
    EXPECT_EQ(Platform::UserDefaults::standard().stringForKey("languages"), "eng+deu") << "codes, not titles";
}
