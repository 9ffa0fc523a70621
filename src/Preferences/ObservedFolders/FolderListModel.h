/*
 * Adapts the folder list a tab owns to a two-column table, reading the rows from the tab at each
 * query instead of copying them.
 */
#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <QVector>

class ObserveFoldersTab;

// Presents the tab's folders to its list, name and path, in list order; read-only.
class FolderListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // ColumnCount comes last and so equals 2, the number of real columns; a new column goes before
    // it, with a text in headers_.
    enum Column { TitleColumn, PathColumn, ColumnCount };

    explicit FolderListModel(ObserveFoldersTab* tab);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;

private:
    QPointer<ObserveFoldersTab> tab_;
    QVector<QString> headers_;
};
