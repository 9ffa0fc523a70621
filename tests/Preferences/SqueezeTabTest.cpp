/*
 * Tests the squeeze tab against the real global mode list and the real settings. A test usually
 * fills these stores, calls open(), acts through the table model, the pop-up or the add, remove
 * and reset calls, and then checks that the engine's list, the saved JSON and the pop-up agree.
 * The line "updateModes" on standard output serves as a trace of each update, which is why many
 * actions run inside capturing(). Stores must be filled before open(), since the tab reads them
 * when it is built and shown.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QSpinBox>
#include <QTableView>

#include "Platform/SettingsKeys.h"
#include "Platform/UserDefaults.h"
#include "Platform/Uuid.h"
#include "Preferences/Squeeze/SqueezeMode.h"
#include "Preferences/Squeeze/SqueezeModeTableModel.h"
#include "Preferences/Squeeze/SqueezeTab.h"
#include "SmartPDF/ImageSqueeze.h"
#include "SmartPDF/SmartPDFSqueezeModes.h"
#include "support/PumpEvents.h"

namespace Key = Platform::SettingsKey;
using testing::HasSubstr;
using testing::Not;

namespace {

// The title is derived from the id, so "x" gives "Mode x". Tests that care about the numbers pass
// their own.
SmartPDFSqueezeModePtr userMode(const QString& id, int dpi = 200, int quality = 60) {
    return SmartPDFSqueezeMode::create(dpi, quality, SmartPDFSqueezeColors::colors,
                                       SmartPDFSqueezeMethod::best, id, "Mode " + id);
}

// Keeps the order of the list, so a comparison of ids also checks the order of the modes.
QStringList idsOf(const SmartPDFSqueezeModeList& modes) {
    QStringList ids;
    for (const auto& mode : modes) ids << mode->id();
    return ids;
}

class SqueezeTabTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override {
        // The tab goes first, so that no live tab is watching while the list and the settings are
        // put back.
        tab.reset();
        reset();
    }
    // Clears both places a mode can live in: the list in memory and the two settings. Tests that
    // loop over cases call it again, because a list saved by one case would make saved() succeed
    // in the next.
    void reset() {
        setSqueezeModes(defaultSqueezeModes());
        for (const char* key : {Key::SqueezeModeDefinitions, Key::SqueezeMode})
            defaults().removeObject(QString::fromLatin1(key));
    }
    static Platform::UserDefaults& defaults() { return Platform::UserDefaults::standard(); }

    // The tab as the preferences window shows it.
    void open() {
        // On a repeated call the new tab is built before the assignment destroys the old one, so
        // for a moment both exist.
        tab = std::make_unique<SqueezeTab>();
        tab->show();
        fixtures::drainEvents();
    }
    QStringList menuTitles() const {
        QStringList titles;
        // Includes the leading "Original" entry, so the count is always one more than the number
        // of modes and table row 1 is menu item 2.
        for (int i = 0; i < tab->defaultModeButton()->count(); ++i)
            titles << tab->defaultModeButton()->itemText(i);
        return titles;
    }
    // The list saved in the settings, none when nothing is saved.
    std::optional<SmartPDFSqueezeModeList> saved() const {
        const auto data = defaults().dataValue(Key::SqueezeModeDefinitions);
        // Nothing saved and an empty saved list are different answers; the tests for "no save"
        // rely on the first.
        if (!data) return std::nullopt;
        return squeezeModesFromJsonData(*data);
    }
    // Made afresh for each use, so the index belongs to the model of the tab that is open now.
    QModelIndex cell(int row, int column) const {
        return tab->arrayController()->index(row, column);
    }
    // GoogleTest allows one capture of standard output at a time, so the function passed in must
    // not call capturing() itself.
    std::string capturing(const std::function<void()>& run) {
        testing::internal::CaptureStdout();
        run();
        return testing::internal::GetCapturedStdout();
    }

    std::unique_ptr<SqueezeTab> tab;
};

TEST_F(SqueezeTabTest, ShowsTheGlobalListAndTheDefaultModesPopUp) {
    open();
    ASSERT_EQ(tab->modes().size(), 3);
    // Compares pointers, not values: a row wraps the engine's object, which is what lets an edit
    // in the table reach the next squeeze without copying back.
    EXPECT_EQ(tab->modes()[1]->mode(), squeezeMode("medium")) << "the very engine mode";
    EXPECT_EQ(tab->arrayController()->rowCount(), 3);
    EXPECT_EQ(tab->arrayController()->data(cell(1, SqueezeModeTableModel::DpiColumn)), 144);
    EXPECT_EQ(menuTitles(), (QStringList{"Original", "Strong Compression", "Medium Compression",
                                         "Low Compression"}));
    // The "Original" entry carries no id, the others carry the id of their mode.
    EXPECT_FALSE(tab->defaultModeButton()->itemData(0).isValid());
    EXPECT_EQ(tab->defaultModeButton()->itemData(2), QVariant("medium"));
}

TEST_F(SqueezeTabTest, ThePopUpShowsTheStoredModeAndStoresTheChoice) {
    struct Case {
        QVariant stored;
        int shown;
    };
    // An id that no mode has falls back to item 0, just as no stored id does; "medium" is the
    // second mode and so item 2.
    const Case cases[] = {{"medium", 2}, {"no-such-mode", 0}, {QVariant(), 0}};
    for (const Case& c : cases) {
        defaults().setObject(c.stored, Key::SqueezeMode);
        open();
        EXPECT_EQ(tab->defaultModeButton()->currentIndex(), c.shown)
            << c.stored.toString().toStdString();
    }
    // Qt sends activated only for a choice made by the user, not for setCurrentIndex(), so the
    // test emits it by hand. Item 3 is the third mode, "low".
    emit tab->defaultModeButton()->activated(3);
    EXPECT_EQ(defaults().stringValue(Key::SqueezeMode), QString("low"));
    emit tab->defaultModeButton()->activated(0);
    EXPECT_FALSE(defaults().contains(Key::SqueezeMode)) << "Original stores nothing";
}

TEST_F(SqueezeTabTest, Removing) {
    struct Case {
        const char* name;
        SmartPDFSqueezeModeList list;
        int selected;
        QStringList ids;
        bool saves;
    };
    // The list must not end up empty: removing the single mode "mine" brings back the three
    // presets. A selection of -1 means that no row is selected and must leave the list alone and
    // save nothing. Removing row 1 of the presets takes out "medium".
    const Case cases[] = {
        {"the only mode: the presets come back",
         {userMode("mine")},
         0,
         {"strong", "medium", "low"},
         true},
        {"no selection: nothing", defaultSqueezeModes(), -1, {"strong", "medium", "low"}, false},
        {"the selected one", defaultSqueezeModes(), 1, {"strong", "low"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        // Set before open(), since the tab takes its rows from the global list.
        setSqueezeModes(c.list);
        open();
        tab->setSelectionIndex(c.selected);
        const std::string out = capturing([&] { tab->doRemove(); });
        EXPECT_EQ(idsOf(squeezeModes()), c.ids);
        EXPECT_EQ(tab->arrayController()->rowCount(), c.ids.size());
        EXPECT_EQ(menuTitles().size(), c.ids.size() + 1);
        if (c.saves) {
            // Looks for the line inside the output instead of comparing the whole, so further
            // output does not matter here.
            EXPECT_THAT(out, HasSubstr("updateModes\n"));
            ASSERT_TRUE(saved());
            EXPECT_EQ(idsOf(*saved()), c.ids);
        } else {
            EXPECT_THAT(out, Not(HasSubstr("updateModes")));
            EXPECT_FALSE(saved());
        }
    }
    // The tab of the last case is still open after the loop, so its menu lacks "medium".
    EXPECT_EQ(menuTitles(), (QStringList{"Original", "Strong Compression", "Low Compression"}));
}

TEST_F(SqueezeTabTest, ResetBringsBackNewPresetsAndPagesKeepTheirModes) {
    const SmartPDFSqueezeModePtr held = userMode("b", 99, 9);  // as a page record holds it
    // Holding the old object also keeps its address in use. Were it freed, a new preset could land
    // at the same address and the pointer comparison below would mean nothing.
    const SmartPDFSqueezeModePtr oldStrong = squeezeMode("strong");
    setSqueezeModes({oldStrong, userMode("a"), held, userMode("c"), userMode("d")});
    open();
    tab->doReset();
    EXPECT_EQ(idsOf(squeezeModes()), (QStringList{"strong", "medium", "low"}));
    EXPECT_NE(squeezeMode("strong").get(), oldStrong.get()) << "new objects";
    EXPECT_EQ(tab->arrayController()->rowCount(), 3);
    ASSERT_TRUE(saved());
    EXPECT_EQ(idsOf(*saved()), (QStringList{"strong", "medium", "low"}));
    // The mode has left the list, but a holder of the pointer still sees its own values, because a
    // reset replaces objects and does not rewrite them.
    EXPECT_EQ(held->dpi(), 99);
    EXPECT_EQ(held->quality(), 9);
}

// An edit goes straight into the engine's mode: the next squeeze uses it, and the list is saved.
TEST_F(SqueezeTabTest, AResolutionEditChangesTheEngineModeAndSaves) {
    defaults().setString("medium", Key::SqueezeMode);
    open();
    const std::string out = capturing([&] {
        EXPECT_TRUE(tab->arrayController()->setData(cell(1, SqueezeModeTableModel::DpiColumn), 72));
    });
    // The whole output is compared, so one edit must cause exactly one update.
    EXPECT_EQ(out, "updateModes\n");
    EXPECT_EQ(squeezeMode("medium")->dpi(), 72);
    EXPECT_EQ(tab->modes()[1]->dpi(), 72);
    ASSERT_TRUE(saved());
    EXPECT_EQ((*saved())[1]->dpi(), 72);
    // "medium" is row 1 and "Original" comes before the modes, hence item 2.
    EXPECT_EQ(tab->defaultModeButton()->currentIndex(), 2)
        << "the pop-up is rebuilt showing the same mode";

    // One inch of a 300 dpi image comes out at the edited 72 dpi.
    QImage inch(300, 300, QImage::Format_RGB32);
    // 300 pixels over a size of 72 points, one inch, make 300 dpi. At 72 dpi the same inch needs
    // 72 pixels.
    inch.fill(Qt::gray);
    SmartImageMeta result;
    // The capture only keeps what the squeeze prints out of the test's own output; the text is
    // thrown away.
    capturing(
        [&] { result = squeeze(Platform::Image(inch, QSizeF(72, 72)), squeezeMode("medium")); });
    EXPECT_EQ(result.image.representations().front()->pixelsWide(), 72);
}

TEST_F(SqueezeTabTest, ATitleEditRenamesTheMenuItemsAndKeepsTheId) {
    defaults().setString("medium", Key::SqueezeMode);
    open();
    tab->arrayController()->setData(cell(1, SqueezeModeTableModel::TitleColumn), "For the web");
    EXPECT_EQ(squeezeMode("medium")->title(), "For the web")
        << "the squeeze menu lists the engine's titles";
    EXPECT_EQ(tab->defaultModeButton()->itemText(2), "For the web");
    EXPECT_EQ(tab->defaultModeButton()->currentIndex(), 2);
    // The setting refers to a mode by id and not by title, so a rename leaves the chosen default
    // valid.
    EXPECT_EQ(defaults().stringValue(Key::SqueezeMode), QString("medium"));
    EXPECT_EQ((*saved())[1]->title(), "For the web");
}

TEST_F(SqueezeTabTest, TwoAddsGiveTwoNewModesWithDifferentIds) {
    open();
    // A selection is made first, so that the check further down can tell whether adding moves it.
    tab->setSelectionIndex(0);
    const std::string out = capturing([&] {
        tab->doAdd();
        tab->doAdd();
    });
    EXPECT_EQ(out, "updateModes\nupdateModes\n");
    const SmartPDFSqueezeModeList list = squeezeModes();
    ASSERT_EQ(list.size(), 5u);
    // New modes go to the end of the list, behind the three presets, so they are found at 3 and 4.
    for (const auto& mode : {list[3], list[4]}) {
        EXPECT_EQ(mode->title(), "Unnamed");
        EXPECT_EQ(mode->dpi(), 300);
        EXPECT_EQ(mode->quality(), 80);
        EXPECT_TRUE(Platform::Uuid::isCanonical(mode->id())) << mode->id().toStdString();
    }
    // Both adds give the same title and values; only the id tells the modes apart.
    EXPECT_NE(list[3]->id(), list[4]->id());
    EXPECT_EQ(tab->modes().size(), 5);
    EXPECT_EQ(tab->modes()[4]->mode(), list[4]);
    EXPECT_EQ(menuTitles().size(), 6);
    EXPECT_EQ(tab->selectionIndex(), 0) << "the new mode is not selected";
    EXPECT_EQ(idsOf(*saved()), idsOf(list));
    EXPECT_FALSE(defaults().contains(Key::SqueezeMode)) << "nor does it become the default";
}

// Values are kept as entered; the table marks the ones that make no sense.
TEST_F(SqueezeTabTest, UnusableValuesAreStoredAndShownInRed) {
    open();
    struct Case {
        int column;
        int value;
        bool red;
    };
    // The cases sit on both sides of the limits: a resolution is marked from 0 downwards and 1 is
    // fine, a quality is marked below 0 and above 100 while both ends are fine.
    const Case cases[] = {
        {SqueezeModeTableModel::DpiColumn, 0, true},
        {SqueezeModeTableModel::DpiColumn, -20, true},
        {SqueezeModeTableModel::DpiColumn, 1, false},
        {SqueezeModeTableModel::QualityColumn, 101, true},
        {SqueezeModeTableModel::QualityColumn, -1, true},
        {SqueezeModeTableModel::QualityColumn, 100, false},
        {SqueezeModeTableModel::QualityColumn, 0, false},
    };
    for (const Case& c : cases) {
        // The cases share row 0, each overwriting the one before. A marked value is saved like any
        // other.
        tab->arrayController()->setData(cell(0, c.column), c.value);
        const SmartPDFSqueezeModePtr stored = (*saved())[0];
        EXPECT_EQ(c.column == SqueezeModeTableModel::DpiColumn ? stored->dpi() : stored->quality(),
                  c.value);
        EXPECT_EQ(
            tab->arrayController()->data(cell(0, c.column), Qt::ForegroundRole) == QColor(Qt::red),
            c.red)
            << c.column << " " << c.value;
    }
}

// Through the table's own editor, as a person types it.
TEST_F(SqueezeTabTest, TheTablesEditorTakesANegativeResolution) {
    open();
    QTableView* table = tab->tableView();
    const QModelIndex index = cell(2, SqueezeModeTableModel::DpiColumn);
    table->setCurrentIndex(index);
    table->edit(index);
    // The spin box exists only while the cell is being edited, so it is looked up after edit().
    auto* editor = table->findChild<QSpinBox*>();
    ASSERT_TRUE(editor);
    // A spin box clamps to its range, so -5 survives only if the editor's range goes below zero.
    editor->setValue(-5);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Return makes Qt's delegate commit the value and close the editor. That happens through a
    // queued call, so the model has the value only after the events are drained.
    QApplication::sendEvent(editor, &enter);
    fixtures::drainEvents();
    EXPECT_EQ(squeezeMode("low")->dpi(), -5);
}

TEST_F(SqueezeTabTest, EveryShowingReadsTheListAgain) {
    open();
    tab->hide();
    // Changed while the tab is hidden; the rows and the menu have to match after the next showing.
    setSqueezeModes({userMode("x"), userMode("y")});
    tab->show();
    fixtures::drainEvents();
    ASSERT_EQ(tab->modes().size(), 2);
    EXPECT_EQ(tab->modes()[1]->title(), "Mode y");
    EXPECT_EQ(menuTitles(), (QStringList{"Original", "Mode x", "Mode y"}));
}

// A row that outlives its tab edits its mode and tells nobody.
TEST_F(SqueezeTabTest, ARowWithoutItsTabStillEditsItsMode) {
    open();
    // Shared ownership keeps the row alive after the tab is destroyed in the next line.
    const std::shared_ptr<SqueezeMode> row = tab->modes()[0];
    tab.reset();
    const std::string out = capturing([&] { row->setQuality(33); });
    // Row 0 is the preset "strong". The edit reaches the engine's mode, but without the tab
    // nothing is printed and nothing is saved.
    EXPECT_EQ(squeezeMode("strong")->quality(), 33);
    EXPECT_EQ(out, "");
    EXPECT_FALSE(saved());
}

}  // namespace
