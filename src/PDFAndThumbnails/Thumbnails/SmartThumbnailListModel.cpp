/*
 * Answers the item view by asking the list afresh each time, so no row is kept here. Rows from
 * footerRow() on count as the footer, which has its own height and no accessible text. Changes
 * travel the other way: reload() wraps a swap of the list's rows in a model reset, and
 * rowChanged() announces a single row.
 */
#include "PDFAndThumbnails/Thumbnails/SmartThumbnailListModel.h"

#include "PDFAndThumbnails/Thumbnails/SmartThumbnailFooter.h"
#include "PDFAndThumbnails/Thumbnails/SmartThumbnailList.h"
#include "PDFAndThumbnails/Thumbnails/SmartThumbnailListCell.h"

#include <QMimeData>
#include <QSize>

#include <algorithm>

SmartThumbnailListModel::SmartThumbnailListModel(SmartThumbnailList* list)
    : QAbstractListModel(list), m_list(list) {}

int SmartThumbnailListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_list->numberOfRows();
}

QVariant SmartThumbnailListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const bool footer = index.row() >= m_list->footerRow();
    if (role == Qt::SizeHintRole)
        return QSize(1, footer ? SmartThumbnailFooter::kHeight : SmartThumbnailListCell::kHeight);
    if (footer) return {};
    // The cells draw the pictures; the page number is for assistive tools.
    if (role == Qt::AccessibleTextRole) return QString::number(index.row() + 1);
    return {};
}

Qt::ItemFlags SmartThumbnailListModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled;
    if (m_list->shouldSelectRow(index.row())) flags |= Qt::ItemIsSelectable;
    if (!m_list->pasteboardText(index.row()).isEmpty()) flags |= Qt::ItemIsDragEnabled;
    return flags;
}

QStringList SmartThumbnailListModel::mimeTypes() const { return {m_list->dragDropType()}; }

QMimeData* SmartThumbnailListModel::mimeData(const QModelIndexList& indexes) const {
    QList<int> rows;
    for (const QModelIndex& index : indexes)
        if (index.isValid() && !rows.contains(index.row())) rows.push_back(index.row());
    // Indexes come in selection order; the list gets each row once, in ascending order.
    std::sort(rows.begin(), rows.end());
    return m_list->pasteboardData(rows);
}

Qt::DropActions SmartThumbnailListModel::supportedDragActions() const { return Qt::MoveAction; }

Qt::DropActions SmartThumbnailListModel::supportedDropActions() const { return Qt::MoveAction; }

void SmartThumbnailListModel::reload(const std::function<void()>& change) {
    beginResetModel();
    // The rows must change between the two calls: endResetModel() makes the view reset itself, and
    // it then asks for the new row count.
    change();
    endResetModel();
}

void SmartThumbnailListModel::rowChanged(int row) {
    const QModelIndex at = index(row);
    // A row out of range gives an invalid index and is passed over. data() has nothing for this
    // role; the signal alone makes the table view read the row's value again.
    if (at.isValid()) emit dataChanged(at, at, {Qt::DecorationRole});
}
