#pragma once

#include <QAbstractListModel>

#include <functional>

class SmartThumbnailList;

// The item model of the thumbnail table: the list's rows, what each allows (the footer can
// be neither selected nor dragged) and the data that dragged rows carry. The list keeps the
// rows; the model only speaks for it to the item view.
class SmartThumbnailListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit SmartThumbnailListModel(SmartThumbnailList* list);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDragActions() const override;
    Qt::DropActions supportedDropActions() const override;

    // Runs `change` (which replaces the list's rows) as a reset of the model.
    void reload(const std::function<void()>& change);
    // The row's thumbnail changed.
    void rowChanged(int row);

private:
    SmartThumbnailList* m_list;
};
