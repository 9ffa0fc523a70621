#pragma once

#include <QAbstractTableModel>
#include <QMetaObject>
#include <QPointer>
#include <QVector>

class SqueezeTab;

// Presents the tab's rows to its table, in their order (the table must not sort: a row's
// position is the position of its mode in the global list), and hands the cell edits to the
// rows. Resolutions of 0 or below and qualities outside 0-100 are shown in red.
class SqueezeModeTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { TitleColumn, DpiColumn, QualityColumn, ColumnCount };

    explicit SqueezeModeTableModel(SqueezeTab* tab);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;

private:
    void modesChanged();

    QPointer<SqueezeTab> tab_;
    QVector<QMetaObject::Connection> rowConnections_;
    QVector<QString> headers_;
};
