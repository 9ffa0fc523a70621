/*
 * Answers a table view's questions straight from the tab's folder list and keeps no rows of its
 * own. The tab signals after it has replaced its list, and the model then resets so that views
 * read everything again. Column titles are the one thing stored here.
 */
#include "Preferences/ObservedFolders/FolderListModel.h"

#include "Preferences/ObservedFolders/ObserveFoldersTab.h"

FolderListModel::FolderListModel(ObserveFoldersTab* tab)
    : QAbstractTableModel(tab),
      tab_(tab),
      headers_{QStringLiteral("Name"), QStringLiteral("Path")} {
    // The new list is already in place when the signal arrives, so the reset encloses no change. A
    // reset also drops the view's selection.
    connect(tab, &ObserveFoldersTab::foldersChanged, this, [this] {
        beginResetModel();
        endResetModel();
    });
}

int FolderListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !tab_ ? 0 : int(tab_->folders().size());
}

int FolderListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

// Tooltips repeat the cell's text. A folder lacking a title or path gives an empty string.
QVariant FolderListModel::data(const QModelIndex& index, int role) const {
    if (!tab_ || !index.isValid() || size_t(index.row()) >= tab_->folders().size()) return {};
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    const Folder& folder = tab_->folders()[size_t(index.row())];
    const std::optional<QString>& text =
        index.column() == TitleColumn ? folder.title() : folder.path();
    return text.value_or(QString());
}

QVariant FolderListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= headers_.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return headers_[section];
}

bool FolderListModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                                    int role) {
    // The run-time localisation sets the column titles through here.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= headers_.size())
        return false;
    headers_[section] = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
}
