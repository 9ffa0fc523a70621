/*
 * A preferences page for editing a list of compression modes, in which the global mode list, the
 * table rows in modes_ and the pop-up of default modes are kept in step. Showing the page runs
 * reloadModes, which builds one row per global mode, refills the pop-up and shows the stored
 * default. Adding and removing change the global list and the rows at the same position, and
 * updateModes then saves the list and refills the pop-up. The pop-up is built from the global
 * list, not from the rows, so the list must be changed before updateModes runs.
 */
#include "Preferences/Squeeze/SqueezeTab.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>
#include <cstdio>

#include "Kit/ProductSite.h"
#include "Kit/SettingBinding.h"
#include "Kit/Settings.h"
#include "Kit/VyrLocalize.h"
#include "Platform/SettingsKeys.h"
#include "Platform/Uuid.h"
#include "Preferences/HelpButton.h"
#include "Preferences/Squeeze/SqueezeMode.h"
#include "Preferences/Squeeze/SqueezeModeTableModel.h"
#include "SmartPDF/SmartPDFSqueezeModes.h"

namespace {

// Auto-default is switched off so that pressing Enter in a surrounding dialog, for instance after
// a cell edit, does not trigger one of these buttons.
QPushButton* button(const QString& text, const QString& name, QWidget* parent) {
    auto* result = new QPushButton(text, parent);
    result->setObjectName(name);
    result->setAutoDefault(false);
    return result;
}

}  // namespace

SqueezeTab::SqueezeTab(QWidget* parent)
    : QWidget(parent),
      defaultModeButton_(new QComboBox(this)),
      tableView_(new QTableView(this)),
      arrayController_(new SqueezeModeTableModel(this)) {
    setObjectName(QStringLiteral("SqueezeTab"));
    defaultModeButton_->setObjectName(QStringLiteral("defaultModeButton"));
    tableView_->setObjectName(QStringLiteral("modesTable"));
    // The view gets its selection model together with its data model, and selectionIndex reads
    // that selection model, so this must come before anything asks for the selection.
    tableView_->setModel(arrayController_);
    // A row's position is its mode's position in the list: no sorting.
    tableView_->setSortingEnabled(false);
    tableView_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // With one whole row selected at most, selectionIndex can take the first selected row as the
    // answer.
    tableView_->setSelectionMode(QAbstractItemView::SingleSelection);
    tableView_->setEditTriggers(QAbstractItemView::DoubleClicked |
                                QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::SelectedClicked);
    tableView_->verticalHeader()->hide();
    tableView_->horizontalHeader()->setSectionResizeMode(SqueezeModeTableModel::TitleColumn,
                                                         QHeaderView::Stretch);
    tableView_->horizontalHeader()->setSectionResizeMode(SqueezeModeTableModel::DpiColumn,
                                                         QHeaderView::ResizeToContents);
    tableView_->horizontalHeader()->setSectionResizeMode(SqueezeModeTableModel::QualityColumn,
                                                         QHeaderView::ResizeToContents);

    auto* intro =
        new QLabel(QStringLiteral("Compression modes offered by the Squeeze menu:"), this);
    QPushButton* add = button(QStringLiteral("Add"), QStringLiteral("addButton"), this);
    QPushButton* remove = button(QStringLiteral("Remove"), QStringLiteral("removeButton"), this);
    QPushButton* reset = button(QStringLiteral("Reset"), QStringLiteral("resetButton"), this);
    auto* help = new HelpButton(this);
    // The lambda hands the button on as the sender and makes a virtual call, so an override of
    // doAdd or doRemove in a subclass is the one that runs.
    connect(add, &QPushButton::clicked, this, [this, add] { doAdd(add); });
    connect(remove, &QPushButton::clicked, this, [this, remove] { doRemove(remove); });
    connect(reset, &QPushButton::clicked, this, &SqueezeTab::doReset);
    connect(help, &QPushButton::clicked, this, &SqueezeTab::doOpenHelp);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch();
    buttons->addWidget(reset);

    auto* defaultRow = new QHBoxLayout;
    defaultRow->addWidget(new QLabel(QStringLiteral("Compression of added pages:"), this));
    defaultRow->addWidget(defaultModeButton_, 1);
    defaultRow->addWidget(help);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(tableView_, 1);
    layout->addLayout(buttons);
    layout->addSpacing(8);
    layout->addLayout(defaultRow);

    // Choosing an item stores its mode id, "Original" none; a change made elsewhere shows.
    SettingBinding::bind(defaultModeButton_,
                         QString::fromLatin1(Platform::SettingsKey::SqueezeMode));
    resize(520, 360);
}

// Members are destroyed before the QWidget base deletes its children, so without this body the
// table would outlive modes_. Deleting the table here also takes it out of the child list, so the
// base does not delete it again.
SqueezeTab::~SqueezeTab() {
    // The list goes before the rows it shows: closing the window still asks it for them.
    delete tableView_;
}

// Rows are matched by object, not by mode id. With rows A, B, C and C selected, a new list B, C
// moves the selection from 2 to 1. If the selected row is missing from the new list, indexOf gives
// -1 and the selection is cleared, which is also what happens when reloadModes brings in newly
// made rows.
void SqueezeTab::setModes(Modes modes) {
    // The selected row stays selected while it is in the list, wherever it is now.
    const int selected = selectionIndex();
    // The shared pointer keeps the selected row alive after modes_ is replaced, and the range
    // check covers a selection that does not fit the present rows.
    const std::shared_ptr<SqueezeMode> row =
        selected >= 0 && selected < modes_.size() ? modes_[selected] : nullptr;
    // The rows are exchanged before the signal goes out, so a listener that calls modes() already
    // sees the new ones.
    modes_ = std::move(modes);
    emit modesChanged();
    if (row) setSelectionIndex(int(modes_.indexOf(row)));
}

int SqueezeTab::selectionIndex() const {
    const QModelIndexList rows = tableView_->selectionModel()->selectedRows();
    if (rows.isEmpty()) return -1;
    return rows.front().row();
}

// A negative row means no selection, so the result of a failed indexOf can be passed in as it is.
void SqueezeTab::setSelectionIndex(int row) {
    if (row < 0) return tableView_->clearSelection();
    tableView_->selectRow(row);
}

QList<SqueezeTab::MenuItem> SqueezeTab::defaultModeButtonMenu() const {
    // "Original" comes first with an invalid QVariant as its id, which makes index 0 the fallback
    // wherever an id is not found.
    QList<MenuItem> items{{lc(QStringLiteral("Original")), QVariant()}};
    for (const SmartPDFSqueezeModePtr& mode : squeezeModes())
        items.push_back({lc(mode->title()), mode->id()});
    return items;
}

void SqueezeTab::setDefaultModeButtonMenu(const QList<MenuItem>& items) {
    // Clearing sets the current index to -1 and the first added item sets it to 0. With signals
    // blocked, listeners do not take these moves for a choice by the user. Afterwards item 0 is
    // current, so each caller has to select the right item itself.
    const QSignalBlocker blocker(defaultModeButton_);
    defaultModeButton_->clear();
    for (const MenuItem& item : items)
        defaultModeButton_->addItem(item.title, item.representedObject);
}

// The rows are made anew from the global list, so row objects from before are no longer in modes_.
// The pop-up must be filled before the bindings are refreshed, since the stored id can only be
// shown once an item carries it.
void SqueezeTab::reloadModes() {
    Modes rows;
    for (const SmartPDFSqueezeModePtr& mode : squeezeModes())
        rows.push_back(std::make_shared<SqueezeMode>(mode, this));
    setModes(std::move(rows));
    setDefaultModeButtonMenu(defaultModeButtonMenu());
    // The stored mode's item; "Original" for none, or for an id that no mode has.
    for (SettingBinding* binding : SettingBinding::bindings(defaultModeButton_)) binding->refresh();
}

void SqueezeTab::updateModes() {
    // Each run leaves a line on standard output, flushed at once so that it does not wait in a
    // buffer.
    std::puts("updateModes");
    std::fflush(stdout);
    Settings::storeSqueezeModes(squeezeModes());
    // The items again, with what was shown still shown; the selection itself is not set anew.
    const QVariant shown = defaultModeButton_->currentData();
    setDefaultModeButtonMenu(defaultModeButtonMenu());
    const QSignalBlocker blocker(defaultModeButton_);
    // If the shown mode has just been removed, findData gives -1 and max turns it into 0,
    // "Original". Signals are blocked again because the blocker inside setDefaultModeButtonMenu
    // ended with that call.
    defaultModeButton_->setCurrentIndex(std::max(0, defaultModeButton_->findData(shown)));
}

// The new mode goes to the end of both the global list and the rows, so positions still agree:
// with three modes it gets index 3 in each. The row wraps the same mode object that is put in the
// list. The earlier selection stays; the new row is not selected.
void SqueezeTab::doAdd(QObject*) {
    auto mode = SmartPDFSqueezeMode::create(300, 80, SmartPDFSqueezeColors::colors,
                                            SmartPDFSqueezeMethod::best,
                                            Platform::Uuid::newString(), QStringLiteral("Unnamed"));
    auto row = std::make_shared<SqueezeMode>(mode, this);
    modifySqueezeModes([&](SmartPDFSqueezeModeList& list) { list.push_back(mode); });
    Modes rows = modes_;
    rows.push_back(row);
    setModes(std::move(rows));
    updateModes();
}

void SqueezeTab::doRemove(QObject*) {
    // The index is read once, up front, because setModes clears the selection when the selected
    // row is gone. The list step below still needs the old position.
    const int i = selectionIndex();
    if (i < 0) return;
    if (squeezeModes().size() > 1) {
        if (i < modes_.size()) {
            Modes rows = modes_;
            rows.removeAt(i);
            setModes(std::move(rows));
        }
        // The same position is erased from the global list, since row i stands for mode i. With
        // modes A, B, C and i = 1, both end up as A, C. The size check keeps the erase within the
        // list.
        modifySqueezeModes([i](SmartPDFSqueezeModeList& list) {
            if (size_t(i) < list.size()) list.erase(list.begin() + i);
        });
    } else {
        // Never an empty list: the last one gone, the presets come back.
        setSqueezeModes(defaultSqueezeModes());
        // All rows are replaced here, as the single old row has no counterpart among the presets.
        reloadModes();
    }
    updateModes();
}

// The order matters: reloadModes reads the global list, so the presets must be in it first, and
// updateModes then saves them.
void SqueezeTab::doReset() {
    setSqueezeModes(defaultSqueezeModes());
    reloadModes();
    updateModes();
}

void SqueezeTab::doOpenHelp() { ProductSite::openHelp(QStringLiteral("squeeze")); }

// Since every show event rebuilds the rows, a selection made before the page was hidden is not
// kept.
void SqueezeTab::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    reloadModes();
}
