/*
 * Edits a list of folders in a table and keeps it in the user defaults as JSON. Both edits follow
 * one path: copy folders_, change the copy, pass it to setFolders(), which signals the table
 * model, and then call saveFolders(). Loading also goes through setFolders() but writes nothing
 * back. Adding is asynchronous: addFolder() opens the dialog and returns, and panelFinished()
 * carries on when the dialog closes.
 */
#include "Preferences/ObservedFolders/ObserveFoldersTab.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>

#include "Kit/ProductSite.h"
#include "Platform/SettingsKeys.h"
#include "Platform/UserDefaults.h"
#include "Preferences/HelpButton.h"
#include "Preferences/ObservedFolders/FolderListModel.h"

namespace {

const QString kKey = QString::fromLatin1(Platform::SettingsKey::ObservedFolders);

// Flushed after every line, so the text appears at once even when stdout is a pipe or a file and
// therefore buffered.
void printLine(const QString& line) {
    std::puts(line.toUtf8().constData());
    std::fflush(stdout);
}

}  // namespace

ObserveFoldersTab::ObserveFoldersTab(QWidget* parent)
    : QWidget(parent),
      listView_(new QTableView(this)),
      arrayController_(new FolderListModel(this)) {
    setObjectName(QStringLiteral("ObserveFoldersTab"));
    listView_->setObjectName(QStringLiteral("foldersTable"));
    // This also creates the selection model that doRemoveFolder() reads.
    listView_->setModel(arrayController_);
    listView_->setSortingEnabled(false);
    listView_->setSelectionBehavior(QAbstractItemView::SelectRows);
    listView_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    listView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listView_->verticalHeader()->hide();
    listView_->horizontalHeader()->setStretchLastSection(true);

    auto* add = new QPushButton(QStringLiteral("Add Folder..."), this);
    add->setObjectName(QStringLiteral("addFolderButton"));
    auto* remove = new QPushButton(QStringLiteral("Remove"), this);
    remove->setObjectName(QStringLiteral("removeFolderButton"));
    auto* help = new HelpButton(this);
    // Inside a dialog, push buttons are auto-default, and Enter could then add or remove a folder.
    for (QPushButton* button : {add, remove}) button->setAutoDefault(false);
    connect(add, &QPushButton::clicked, this, [this, add] { addFolder(add); });
    connect(remove, &QPushButton::clicked, this, [this, remove] { doRemoveFolder(remove); });
    connect(help, &QPushButton::clicked, this, &ObserveFoldersTab::doOpenHelp);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch();
    buttons->addWidget(help);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Observed folders:"), this));
    layout->addWidget(listView_, 1);
    layout->addLayout(buttons);
    resize(520, 320);
}

ObserveFoldersTab::~ObserveFoldersTab() {
    // The list goes before the rows it shows: closing the window still asks it for them.
    delete listView_;
}

// Replaces the list in memory only; storing it is left to the caller. folders_ must be assigned
// before the signal, because the model reads it through folders() while resetting.
void ObserveFoldersTab::setFolders(std::vector<Folder> folders) {
    folders_ = std::move(folders);
    QStringList items;
    for (const Folder& folder : folders_) items << folder.description();
    printLine(QStringLiteral("Did change [%1]").arg(items.join(QStringLiteral(", "))));
    emit foldersChanged();
}

QString ObserveFoldersTab::foldersJSON() const {
    FolderDetails details;
    details.folders = folders_;
    const QString text = QString::fromUtf8(details.toJsonData());
    printLine(text);
    return text;
}

void ObserveFoldersTab::saveFolders() {
    auto& defaults = Platform::UserDefaults::standard();
    defaults.setString(foldersJSON(), kKey);
    defaults.synchronize();
}

std::optional<FolderDetails> ObserveFoldersTab::decodeFolderDetails(const QString& text) {
    return FolderDetails::fromJsonData(text.toUtf8());
}

// Stored JSON without a "folders" list also leaves the shown list alone, whereas an empty array
// clears it.
void ObserveFoldersTab::loadFolders() {
    const std::optional<QString> text = Platform::UserDefaults::standard().stringValue(kKey);
    if (!text) return;
    // Text that does not decode leaves the list as it is, and stays stored until the next change.
    const std::optional<FolderDetails> details = decodeFolderDetails(*text);
    if (details && details->folders) setFolders(*details->folders);
}

void ObserveFoldersTab::addFolder(QObject*) {
    // One dialog at a time: openPanel_ is set until panelFinished() clears it, or turns null by
    // itself if the dialog is destroyed.
    if (!isVisible() || openPanel_) return;
    auto* panel = new QFileDialog(window());
    panel->setFileMode(QFileDialog::Directory);
    panel->setOption(QFileDialog::ShowDirsOnly, true);
    panel->setOption(QFileDialog::HideNameFilterDetails, true);
    panel->setOption(QFileDialog::ReadOnly, false);  // new folders can be made in it
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->setWindowModality(Qt::WindowModal);
    openPanel_ = panel;
    connect(panel, &QFileDialog::finished, this, &ObserveFoldersTab::panelFinished);
    // Returns at once; acceptance and cancelling both arrive through finished().
    panel->open();
}

void ObserveFoldersTab::panelFinished(int result) {
    QFileDialog* panel = openPanel_;
    // Cleared before the early returns, so that a cancelled dialog does not block the next
    // addFolder().
    openPanel_ = nullptr;
    if (!panel || result != QDialog::Accepted) return;
    const QList<QUrl> urls = panel->selectedUrls();
    if (urls.isEmpty()) return;
    std::vector<Folder> list = folders_;
    list.emplace_back(urls.front());
    setFolders(std::move(list));
    saveFolders();
}

void ObserveFoldersTab::doRemoveFolder(QObject*) {
    QModelIndexList rows = listView_->selectionModel()->selectedRows();
    if (!rows.isEmpty()) {
        std::vector<int> positions;
        for (const QModelIndex& index : rows) positions.push_back(index.row());
        // Sorting through reverse iterators puts the highest row first, so an erase never shifts a
        // row still to be removed. With A, B, C, D and rows 0 and 2 selected, C goes and then A,
        // leaving B and D; in ascending order A and then D would go.
        std::sort(positions.rbegin(), positions.rend());
        std::vector<Folder> list = folders_;
        for (int row : positions)
            if (size_t(row) < list.size()) list.erase(list.begin() + row);
        setFolders(std::move(list));
    }
    // Reached with nothing selected too, in which case the unchanged list is stored again.
    saveFolders();
}

void ObserveFoldersTab::doOpenHelp() { ProductSite::openHelp(QStringLiteral("folders")); }

// Each show event replaces the list with the stored one, so folders set through setFolders() alone
// are lost here if the store holds a list.
void ObserveFoldersTab::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    loadFolders();
}
