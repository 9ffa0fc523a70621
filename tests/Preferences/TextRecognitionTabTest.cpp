/*
 * Checks the text recognition tab in two set-ups. The plain constructor takes the system as it is,
 * without the platform engine, while the other one is handed a Vision value with availability and
 * language codes, so the pop-up can be tested without that engine. The choices are checked through
 * the settings they write, and the fixture clears those keys before and after each test.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>
#include <QTabWidget>

#include "Common/ExtensionView.h"
#include "Kit/VisionLanguageName.h"
#include "Kit/OCR/VyrOCRLanguageViewController.h"
#include "Platform/SettingsKeys.h"
#include "Platform/UserDefaults.h"
#include "Preferences/TextRecognitionTab.h"
#include "support/PumpEvents.h"

namespace Key = Platform::SettingsKey;

namespace {

class TextRecognitionTabTest : public ::testing::Test {
protected:
    void SetUp() override { clear(); }
    void TearDown() override { clear(); }
    static void clear() {
        // A language or engine left over from another test would change what the tab shows at the
        // start and what it writes.
        for (const char* key : {Key::OCREngine, Key::VisionLanguage, Key::Languages})
            Platform::UserDefaults::standard().removeObject(QString::fromLatin1(key));
    }
};

// This system has no platform engine: the notice shows in place of its settings.
TEST_F(TextRecognitionTabTest, WithoutVisionTheNoticeShowsAndTesseractIsTheEngine) {
    TextRecognitionTab tab;
    tab.show();
    fixtures::drainEvents();
    ASSERT_EQ(tab.tabView()->count(), 2);
    EXPECT_TRUE(tab.notAvailable());
    // The notice is the second page itself, so the tab view has two pages with or without the
    // platform engine.
    EXPECT_EQ(tab.tabView()->widget(1), tab.notAvailable());
    EXPECT_FALSE(tab.languagesButton()) << "the platform engine's settings are gone";
    ASSERT_EQ(tab.engineButton()->count(), 1);
    // Emitted by hand because Qt sends activated only for a user's choice. With one engine in the
    // list, item 0 is the only possible one.
    emit tab.engineButton()->activated(0);
    const auto engine = Platform::UserDefaults::standard().object(Key::OCREngine);
    ASSERT_TRUE(engine);
    // The type is checked as well as the presence, since a number stored as text would also count
    // as set.
    EXPECT_EQ(engine->typeId(), QMetaType::LongLong) << "an integer, as the recognition reads it";
}

// The recognition's languages are chosen in the kit's list inside the container.
TEST_F(TextRecognitionTabTest, TheLanguageListWritesTheRecognitionsLanguages) {
    TextRecognitionTab tab;
    tab.show();
    fixtures::drainEvents();
    // The cast gives null if the container holds some other controller, and the assertion after it
    // then stops the test.
    auto* languages =
        qobject_cast<VyrOCRLanguageViewController*>(tab.extView()->containerViewController());
    ASSERT_TRUE(languages);
    EXPECT_TRUE(languages->isVisible());
    QListWidgetItem* deu = nullptr;
    for (int row = 0; row < languages->list()->count(); ++row)
        if (languages->list()->item(row)->data(Qt::UserRole) == "deu")
            deu = languages->list()->item(row);
    // The list depends on the language data installed on the machine, so a missing entry skips the
    // test instead of failing it.
    if (!deu) GTEST_SKIP() << "needs the deu language data";
    deu->setCheckState(Qt::Checked);
    // The setting was cleared before the test, yet "eng" is in the result: it counts as chosen
    // from the start, and the new code is joined on with a plus sign.
    EXPECT_EQ(Platform::UserDefaults::standard().stringForKey(Key::Languages), "eng+deu");
}

TEST_F(TextRecognitionTabTest, WithVisionTheLanguagePopUpFollowsTheSetting) {
    struct Case {
        const char* name;
        QStringList codes;
        QVariant stored;
        QStringList items;
        int selected;
    };
    const QStringList three{"en-US", "de-DE", "fr-FR"};
    // A stored code picks its own place, so "fr-FR" gives 2. An unknown or absent code falls back
    // to the first item, and an empty list of codes still yields one item, "en-US".
    const Case cases[] = {
        {"the third code", three, "fr-FR", three, 2},
        {"a code not listed", three, "xx-XX", three, 0},
        {"no setting", three, QVariant(), three, 0},
        {"no languages", {}, QVariant(), {"en-US"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written before the tab is built, because the selection is checked without the tab ever
        // being shown.
        Platform::UserDefaults::standard().setObject(c.stored, Key::VisionLanguage);
        TextRecognitionTab tab(TextRecognitionTab::Vision{true, c.codes});
        QComboBox* popUp = tab.languagesButton();
        ASSERT_TRUE(popUp);
        ASSERT_EQ(popUp->count(), c.items.size());
        for (int i = 0; i < popUp->count(); ++i) {
            // The code travels as item data and the text is only its display name, so the setting
            // does not depend on the wording.
            EXPECT_EQ(popUp->itemData(i), c.items[i]);
            EXPECT_EQ(popUp->itemText(i), visionLanguageName(c.items[i]));
        }
        EXPECT_EQ(popUp->currentIndex(), c.selected);
        EXPECT_EQ(tab.tabView()->count(), 2);
        EXPECT_FALSE(tab.notAvailable()) << "the notice is gone";
        // Two engines are on offer here, against one when the platform engine is absent.
        EXPECT_EQ(tab.engineButton()->count(), 2);
    }
}

}  // namespace
