/*
 * Checks how English texts are exchanged for the entries of a German table, first as plain
 * strings, then on widgets, whole windows and the placeholder options of setting bindings. The
 * widget tests set texts, call QZLocalize::localize and compare what the widget then shows,
 * including what must stay as it was. Texts are looked up by their own wording, and placeholders
 * by a key composed from it. Localising such a widget twice must therefore not start from the
 * first translation, which is why some tests repeat the call.
 */
#include "Kit/QZLocalize.h"

#include "Kit/SettingBinding.h"
#include "Kit/XIBLocalizable.h"
#include "LocalizationFixture.h"
#include "Platform/UserDefaults.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Written by its code point, to keep the single character apart from three full stops.
const QString kEllipsis = QString(QChar(0x2026));

using QZLocalizeStringTest = GermanTableTest;

TEST_F(QZLocalizeStringTest, TextsFollowTheTableAndTheEllipsisRule) {
    struct Case {
        QString text;
        QString localized;
    };
    const Case cases[] = {
        {"", ""},
        {"English", "Englisch"},
        {"Preferences...", "Einstellungen" + kEllipsis},  // the entry's "..." becomes "…"
        {"Not in the table...", "Not in the table..."},   // no entry: unchanged, full stops too
        {"Englisch", "Englisch"},                          // a translation is no key
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(QZLocalize::localize(c.text), c.localized);
    }
    // An entry equal to its key still counts as found, whereas a missing one gives no value.
    // localize() returns the same text in both cases, so only this call can tell them apart.
    EXPECT_EQ(QZLocalize::localizedString("Original"), QString("Original"));
    EXPECT_FALSE(QZLocalize::localizedString("Not in the table").has_value());
    EXPECT_FALSE(QZLocalize::localizedString("").has_value());
}

class QZLocalizeWidgetTest : public GermanTableTest {
protected:
    // The pixmap needs a size and a filling, as an icon made from a null pixmap would count as no
    // icon.
    QIcon icon() const {
        QPixmap pixmap(8, 8);
        pixmap.fill(Qt::red);
        return QIcon(pixmap);
    }
};

TEST_F(QZLocalizeWidgetTest, ButtonsKeepTheirTitleWhenIconOnlyOrPopUp) {
    // Tool tips of texts whose translation differs, so that a tip left as it was shows.
    QPushButton plain("English");
    plain.setToolTip("Strong Compression");
    QToolButton iconOnly;
    iconOnly.setText("English");
    // Tool buttons show only their icon by default once they have one, so the text is not seen and
    // keeps its wording; the tool tip is seen and is translated.
    iconOnly.setIcon(icon());
    iconOnly.setToolTip("Low Compression");
    QToolButton popUp;
    popUp.setText("Medium Compression");
    // With the text shown, the rule for icon-only buttons cannot apply, so it is the pop-up mode
    // alone that keeps the title.
    popUp.setToolButtonStyle(Qt::ToolButtonTextOnly);
    popUp.setPopupMode(QToolButton::InstantPopup);
    QMenu modes("Original");
    modes.addAction("Strong Compression");
    modes.addAction("Low Compression");
    popUp.setMenu(&modes);

    QZLocalize::localize(&plain);
    QZLocalize::localize(&iconOnly);
    QZLocalize::localize(&popUp);

    EXPECT_EQ(plain.text(), "Englisch");
    EXPECT_EQ(plain.toolTip(), "Starke Kompression");
    EXPECT_EQ(iconOnly.text(), "English");
    EXPECT_EQ(iconOnly.toolTip(), "Geringe Kompression");
    // The table has an entry for this text, so an unwanted translation would show here. The menu's
    // own actions are translated nevertheless.
    EXPECT_EQ(popUp.text(), "Medium Compression");
    ASSERT_EQ(modes.actions().size(), 2);
    EXPECT_EQ(modes.actions()[0]->text(), "Starke Kompression");
    EXPECT_EQ(modes.actions()[1]->text(), "Geringe Kompression");
}

TEST_F(QZLocalizeWidgetTest, PlaceholdersGoThroughTheirComposedKeys) {
    QLineEdit withEntry;
    withEntry.setPlaceholderText("Languages");
    QLineEdit withoutEntry;
    withoutEntry.setPlaceholderText("Page range");
    QLineEdit none;

    for (int pass = 0; pass < 2; ++pass) {  // a second pass must not compose from a translation
        SCOPED_TRACE(pass);
        QZLocalize::localize(&withEntry);
        QZLocalize::localize(&withoutEntry);
        QZLocalize::localize(&none);
        EXPECT_EQ(withEntry.placeholderText(), "Sprachcodes, etwa eng+deu");
        // With no entry the composed key itself is shown: the text plus ".Placeholder". Composing
        // again from what is shown would append the ending a second time in the second pass.
        EXPECT_EQ(withoutEntry.placeholderText(), "Page range.Placeholder");
        // An empty placeholder composes no key; otherwise the bare ending would appear in the
        // field.
        EXPECT_TRUE(none.placeholderText().isEmpty());
    }
    // A placeholder set anew by code is looked up from its own text.
    withEntry.setPlaceholderText("Languages");
    QZLocalize::localize(&withEntry);
    EXPECT_EQ(withEntry.placeholderText(), "Sprachcodes, etwa eng+deu");
}

TEST_F(QZLocalizeWidgetTest, LabelsAndFieldsTakeTheirIdentifiersEntryFirst) {
    struct Case {
        QString identifier;
        QString text;
        QString shown;
    };
    const Case cases[] = {
        {"English", "anything", "Englisch"},                    // the identifier has an entry
        {"label_2", "Low Compression", "Geringe Kompression"},  // it has none: the text's own
        {"", "Original", "Original"},
        {"label_3", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identifier.toStdString());
        QLabel label(c.text);
        // The identifier is the object name, so a widget named like a key of the table loses its
        // own text to that entry, even the content of a line edit.
        label.setObjectName(c.identifier);
        QLineEdit field(c.text);
        field.setObjectName(c.identifier);
        QZLocalize::localize(&label);
        QZLocalize::localize(&field);
        EXPECT_EQ(label.text(), c.shown);
        EXPECT_EQ(field.text(), c.shown);
    }
}

TEST_F(QZLocalizeWidgetTest, ColumnTitlesButNotCellsOfTablesAndTrees) {
    QStandardItemModel model(1, 2);
    model.setHorizontalHeaderLabels({"English", "Original"});
    // The cell holds a text that has an entry, so that translating it by mistake would be noticed;
    // data belongs to the user and stays.
    model.setItem(0, 0, new QStandardItem("English"));
    QTableView table;
    table.setModel(&model);
    table.setToolTip("English");
    QTreeWidget tree;
    tree.setHeaderLabels({"Strong Compression"});
    new QTreeWidgetItem(&tree, QStringList{"English"});

    QZLocalize::localize(&table);
    QZLocalize::localize(&tree);

    // The new title is in the model itself, so any other view on the same model shows it as well.
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Englisch");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Original");
    EXPECT_EQ(model.item(0, 0)->text(), "English");
    // The tip has an entry too and still stays: of a table only the column titles are touched.
    EXPECT_EQ(table.toolTip(), "English");
    EXPECT_EQ(tree.headerItem()->text(0), "Starke Kompression");
    EXPECT_EQ(tree.topLevelItem(0)->text(0), "English");
}

TEST_F(QZLocalizeWidgetTest, AViewIsWalkedThroughItsChildren) {
    QMainWindow window;
    window.setToolTip("Original");
    // Created with new because the window and its layouts take these widgets over and delete them.
    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    auto* box = new QGroupBox("Languages");
    auto* inBox = new QPushButton("English");
    (new QVBoxLayout(box))->addWidget(inBox);
    layout->addWidget(box);
    auto* tabs = new QTabWidget;
    auto* page = new QLabel("Low Compression");
    // The tab's title is kept by the tab widget while the page is a child with a text of its own;
    // both have to be reached.
    tabs->addTab(page, "Strong Compression");
    layout->addWidget(tabs);
    // A tab bar standing alone, without the tab widget that would otherwise hold it.
    auto* segments = new QTabBar;
    segments->addTab("Original");
    segments->addTab("Languages");
    layout->addWidget(segments);
    auto* combo = new QComboBox;
    combo->addItems({"Original", "Medium Compression"});
    layout->addWidget(combo);
    window.setCentralWidget(central);
    QMenu* file = window.menuBar()->addMenu("English");
    file->addAction("Preferences...");
    QToolBar* bar = window.addToolBar("Languages");
    QAction* tool = bar->addAction("Low Compression");
    // Set explicitly, since Qt would otherwise derive the tip from the action's text and it could
    // not show an entry of its own.
    tool->setToolTip("Strong Compression");

    QZLocalize::localize(&window);

    EXPECT_EQ(window.toolTip(), "Original");
    EXPECT_EQ(box->title(), "Sprachen");
    EXPECT_EQ(inBox->text(), "Englisch");
    EXPECT_EQ(tabs->tabText(0), "Starke Kompression");
    EXPECT_EQ(page->text(), "Geringe Kompression");
    EXPECT_EQ(combo->itemText(1), "Mittlere Kompression");
    EXPECT_EQ(segments->tabText(1), "Sprachen");
    EXPECT_EQ(file->title(), "Englisch");
    EXPECT_EQ(file->actions()[0]->text(), "Einstellungen" + kEllipsis);
    EXPECT_EQ(bar->windowTitle(), "Sprachen");
    EXPECT_EQ(tool->text(), "Geringe Kompression");
    EXPECT_EQ(tool->toolTip(), "Starke Kompression");
}

// What uic writes for a menu whose interface file sets "localizeName".
TEST_F(QZLocalizeWidgetTest, LocalizeNameLocalisesAMenuOnceTheFormIsComplete) {
    QMenu menu;
    // Setting the property is a request and not a stored value: it is taken up at once, but the
    // localising waits for the event loop so that texts set afterwards are included.
    menu.setProperty(XIBLocalizable::propertyName, QString("menu"));
    EXPECT_FALSE(menu.property(XIBLocalizable::propertyName).isValid());
    // The form's texts are set after its properties.
    menu.setTitle("English");
    menu.addAction("Preferences...");
    QMenu* sub = menu.addMenu("Strong Compression");
    sub->addAction("Low Compression");
    // Runs the waiting request; up to here the menu still has its English texts.
    QCoreApplication::processEvents();

    EXPECT_EQ(menu.title(), "Englisch");
    EXPECT_EQ(menu.actions()[0]->text(), "Einstellungen" + kEllipsis);
    EXPECT_EQ(sub->title(), "Starke Kompression");
    EXPECT_EQ(sub->actions()[0]->text(), "Geringe Kompression");
    EXPECT_FALSE(menu.property(XIBLocalizable::propertyName).isValid());
}

TEST_F(QZLocalizeWidgetTest, LocalizeNameOnAViewReachesItsChildren) {
    QWidget view;
    auto* label = new QLabel("Original", &view);
    auto* button = new QPushButton("English", &view);
    // The value is a plain true here and a string in the menu's test; either one starts the
    // localising.
    view.setProperty(XIBLocalizable::propertyName, true);
    QCoreApplication::processEvents();
    EXPECT_EQ(label->text(), "Original");
    EXPECT_EQ(button->text(), "Englisch");
}

class QZLocalizeBindingTest : public GermanTableTest {
protected:
    // Declared before the store, so the folder exists when the store opens its file and is removed
    // only after the store is gone.
    QTemporaryDir dir;
    Platform::UserDefaults store{dir.filePath("Quillo.conf")};
};

TEST_F(QZLocalizeBindingTest, StringPlaceholderOptionsAreLocalisedAndRebound) {
    QLineEdit field;
    SettingBinding* first = SettingBinding::bind(
        &field, "VisionLanguage", {{SettingBinding::nullPlaceholderOption, "Automatic"}}, &store);
    ASSERT_TRUE(first);
    // The store is empty, so the key has no value and the field shows the placeholder for that
    // case.
    EXPECT_EQ(field.placeholderText(), "Automatic");

    QZLocalize::localize(&field);
    // The list is fetched again because localising replaces the binding; the pointer from before
    // is not used from here on.
    const QList<SettingBinding*> after = SettingBinding::bindings(&field);
    ASSERT_EQ(after.size(), 1);
    SettingBinding* rebound = after.first();
    // The new binding keeps the key and the store of the old one; only the wording of the option
    // differs.
    EXPECT_EQ(rebound->key(), "VisionLanguage");
    EXPECT_EQ(&rebound->defaults(), &store);
    EXPECT_EQ(rebound->options().value(SettingBinding::nullPlaceholderOption), "Automatisch");
    EXPECT_EQ(field.placeholderText(), "Automatisch");

    QZLocalize::localize(&field);  // again: composed from the base text, not the translation
    EXPECT_EQ(field.placeholderText(), "Automatisch");

    // Without an entry the option becomes the composed key.
    QLineEdit other;
    SettingBinding::bind(&other, "languages",
                         {{SettingBinding::noSelectionPlaceholderOption, "None"}, {"NSRaisesForNotApplicableKeys", true}},
                         &store);
    QZLocalize::localize(&other);
    const QVariantMap options = SettingBinding::bindings(&other).first()->options();
    // The composed key is the option's text, then ".value." and the name of the placeholder.
    EXPECT_EQ(options.value(SettingBinding::noSelectionPlaceholderOption), "None.value.NSNoSelectionPlaceholder");
    // Options that are no placeholder texts must come through the rebinding with value and type
    // unchanged.
    EXPECT_EQ(options.value("NSRaisesForNotApplicableKeys"), QVariant(true));
}

TEST_F(QZLocalizeBindingTest, BindingsWithoutStringPlaceholdersStayBound) {
    QLineEdit field;
    // The placeholder is the number 3 and so nothing to translate.
    SettingBinding* binding = SettingBinding::bind(
        &field, "languages", {{SettingBinding::nullPlaceholderOption, 3}}, &store);
    QZLocalize::localize(&field);
    ASSERT_EQ(SettingBinding::bindings(&field).size(), 1);
    // The very same object is expected, since a binding without a text to translate has no reason
    // to be replaced.
    EXPECT_EQ(SettingBinding::bindings(&field).first(), binding);
}

}  // namespace
