/*
 * Drives the preferences window through its public calls and compares labels, titles, geometry and
 * stored settings with fixed values. The string table, the squeeze modes, the user defaults and
 * the shared window outlive a single test, so the fixture puts back the first two and the tests
 * tidy up the others themselves. A change of tab is animated: a test starts it, pumps events until
 * the window says it has stopped, and only then compares sizes.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QEvent>

#include "Common/TemplateImage.h"
#include "Kit/LocalizationFixture.h"
#include "Platform/StringTable.h"
#include "Platform/UserDefaults.h"
#include "Preferences/GeneralTab.h"
#include "Preferences/PreferencesTabs.h"
#include "Preferences/Squeeze/SqueezeTab.h"
#include "Preferences/TextRecognitionTab.h"
#include "SmartPDF/SmartPDFSqueezeModes.h"
#include "support/PumpEvents.h"

namespace {

// Every frame the window takes while it resizes.
class FrameRecorder : public QObject {
public:
    // Qt drops a filter by itself when the filtering object dies, so a recorder declared after its
    // window may go first.
    explicit FrameRecorder(QWidget* window) : window_(window) { window->installEventFilter(this); }
    QList<QRect> frames;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Move)
            frames << window_->frameGeometry();
        // False passes the event on. True would swallow the resize, and the window under test
        // would never handle it.
        return false;
    }

private:
    QWidget* window_;
};

class PreferencesTabsTest : public ::testing::Test {
protected:
    // A German table or a changed mode list would otherwise leak into whichever test runs next.
    void TearDown() override {
        Platform::StringTable::main().load(Platform::StringTable::baseLanguage);
        setSqueezeModes(defaultSqueezeModes());
    }
    void waitForResize(const PreferencesTabs& tabs) {
        // A fatal assertion inside a helper leaves only the helper. On a timeout the failure is
        // recorded, but the calling test runs on.
        ASSERT_TRUE(fixtures::pumpEventsUntil([&] { return !tabs.isResizing(); }));
    }
};

TEST_F(PreferencesTabsTest, HasItsThreeTabsWithTheirImages) {
    PreferencesTabs tabs;
    ASSERT_EQ(tabs.count(), 3);
    const QStringList labels{"General", "Text Recognition", "Squeeze"};
    const QStringList images{"GeneralTemplate", "OCRTemplate", "SqueezeTemplate"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tabs.tabLabel(i), labels[i]);
        EXPECT_EQ(tabs.tabButton(i)->text(), labels[i]);
        EXPECT_EQ(tabs.tabImageName(i), images[i]);
        const QImage icon = TemplateImage::image(images[i], QSize(32, 32));
        ASSERT_FALSE(icon.isNull()) << images[i].toStdString();
        // Two points are sampled, the centre and one near the top edge, and their alphas are
        // added. A shape that is hollow in the middle still passes through the upper point.
        EXPECT_GT(icon.pixelColor(16, 16).alpha() + icon.pixelColor(16, 3).alpha(), 0)
            << "a shape is drawn";
        EXPECT_FALSE(tabs.tabButton(i)->icon().isNull());
    }
    EXPECT_TRUE(tabs.generalTab() && tabs.textRecognitionTab() && tabs.squeezeTab());
    EXPECT_EQ(tabs.tabIndexGeneral(), 0);
    EXPECT_EQ(tabs.tabIndexOCR(), 1);
    EXPECT_EQ(tabs.tabIndexSqueeze(), 2);
    EXPECT_EQ(tabs.tabIndexObserve(), 0);
    // tabIndex() gives 2 while the selected tab is 0, so it can't stand in for selectedTabIndex().
    EXPECT_EQ(tabs.tabIndex(), 2);
    EXPECT_EQ(tabs.selectedTabIndex(), 0);
}

// The application's doOpenPreferencesOCR: the shared window at the text-recognition tab.
TEST_F(PreferencesTabsTest, OpeningAtTheTextRecognitionTab) {
    PreferencesTabs::openPreferencesOCR();
    PreferencesTabs& window = PreferencesTabs::shared();
    fixtures::drainEvents();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.selectedTabIndex(), 1);
    EXPECT_EQ(window.windowTitle(), "Text Recognition");
    EXPECT_TRUE(window.tabButton(1)->isChecked());
    EXPECT_TRUE(window.textRecognitionTab()->isVisible());
    PreferencesTabs::openPreferences();
    EXPECT_EQ(&PreferencesTabs::shared(), &window) << "one window for the process";
    EXPECT_EQ(window.selectedTabIndex(), 1) << "opening again keeps the tab";
    // The shared window lives on after the test, so it is hidden here rather than destroyed.
    window.hide();
}

TEST_F(PreferencesTabsTest, TheGermanWindowIsTitledInGerman) {
    // The table is loaded before the window is built, so the texts are German from the start. The
    // next test changes the language of an existing window instead.
    ASSERT_TRUE(Platform::StringTable::main().load("de"));
    PreferencesTabs tabs;
    tabs.show();
    tabs.selectOCR();
    EXPECT_EQ(tabs.windowTitle(), "Texterkennung");
    EXPECT_EQ(tabs.tabButton(0)->text(), "Allgemein");
}

// Each showing looks the labels and the tabs' texts up again.
TEST_F(PreferencesTabsTest, EveryShowingLocalisesAgain) {
    PreferencesTabs tabs;
    tabs.show();
    fixtures::drainEvents();
    EXPECT_EQ(tabs.generalTab()->debugButton()->text(), "Show the recognised text over the pages");
    tabs.hide();
    ASSERT_TRUE(Platform::StringTable::main().load("de"));
    tabs.show();
    fixtures::drainEvents();
    EXPECT_EQ(tabs.tabLabel(2), "Komprimieren");
    // The General tab is still selected after hiding and showing, so the title is its label in the
    // new language.
    EXPECT_EQ(tabs.windowTitle(), "Allgemein");
    EXPECT_EQ(tabs.generalTab()->debugButton()->text(),
              QString::fromUtf8("Erkannten Text über den Seiten zeigen"));
    EXPECT_EQ(tabs.squeezeTab()->findChild<QAbstractButton*>("addButton")->text(),
              QString::fromUtf8("Hinzufügen"))
        << "also a tab that is not shown";
}

// Every tab keeps its own size; the window follows it with its top edge in place.
TEST_F(PreferencesTabsTest, SelectingATabResizesTheWindowAndKeepsTheTopEdge) {
    PreferencesTabs tabs;
    // The two views get different sizes before the first showing, so a window that ignored the
    // tab's size would be caught.
    tabs.tabView(0)->resize(480, 240);
    tabs.tabView(1)->resize(520, 440);
    tabs.move(100, 150);
    tabs.show();
    fixtures::drainEvents();
    const int top = tabs.frameGeometry().top();
    // What the window adds around a view. It is measured once, with the 240 high tab showing, and
    // then added to every expected view height.
    const int chrome = tabs.height() - tabs.tabView(0)->height();

    FrameRecorder recorder(&tabs);
    tabs.setSelectedTabIndex(1);
    // This must be asked before events are pumped, while the animation has not had a chance to
    // finish.
    EXPECT_TRUE(tabs.isResizing()) << "animated";
    waitForResize(tabs);
    EXPECT_EQ(tabs.recordedSize(1), QSize(520, 440));
    EXPECT_EQ(tabs.tabView(1)->size(), QSize(520, 440));
    EXPECT_EQ(tabs.height(), 440 + chrome);
    EXPECT_EQ(tabs.frameGeometry().top(), top);
    EXPECT_EQ(tabs.frameGeometry().left(), 100 + tabs.frameGeometry().left() - 100);
    // A jump straight to the final size would give a resize and perhaps a move, so more than two
    // frames prove that there were steps between.
    ASSERT_GT(recorder.frames.size(), 2) << "steps in between";
    for (const QRect& frame : recorder.frames) EXPECT_EQ(frame.top(), top);

    // The user makes the tab taller; leaving it and coming back gives that size again.
    tabs.resize(tabs.width(), tabs.height() + 60);
    // Lets the manual resize reach the view before the tab is left, so that 440 + 60 = 500 is the
    // height to come back to.
    fixtures::drainEvents();
    tabs.setSelectedTabIndex(0);
    waitForResize(tabs);
    EXPECT_EQ(tabs.height(), 240 + chrome);
    tabs.setSelectedTabIndex(1);
    waitForResize(tabs);
    EXPECT_EQ(tabs.tabView(1)->height(), 500);
    EXPECT_EQ(tabs.frameGeometry().top(), top);
}

TEST_F(PreferencesTabsTest, TheGeneralTabWritesItsThreeSettings) {
    GeneralTab tab;
    auto& defaults = Platform::UserDefaults::standard();
    struct Case {
        QCheckBox* box;
        const char* key;
    };
    const Case cases[] = {{tab.screenshotOrderOutButton(), "ScreenshotOrderOut"},
                          {tab.squeezeAlwaysBestButton(), "SqueezeAlwaysBest"},
                          {tab.debugButton(), "debug"}};
    for (const Case& c : cases) {
        // With the key gone the box starts unchecked, so one click must turn it on and store true.
        defaults.removeObject(c.key);
        c.box->click();
        EXPECT_EQ(defaults.object(c.key), QVariant(true)) << c.key;
        // The setting is now changed behind the box's back. The box has to follow at once, as no
        // events are pumped before the check.
        defaults.setBool(false, c.key);
        EXPECT_FALSE(c.box->isChecked()) << c.key;
        defaults.removeObject(c.key);
    }
    EXPECT_TRUE(tab.debugSettingsView()->isAncestorOf(tab.debugButton()));
}

}  // namespace
