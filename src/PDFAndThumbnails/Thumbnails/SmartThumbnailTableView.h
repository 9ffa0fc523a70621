#pragma once

#include "PDFAndThumbnails/Thumbnails/SmartThumbnailList.h"

#include <QListView>
#include <QString>

#include <map>
#include <vector>

class SmartThumbnailFooter;
class SmartThumbnailListCell;

// Posted (object: the view) when the user starts to scroll a list by wheel or scroll bar.
inline const QString ScrollViewWillStartLiveScrollNotification =
    QStringLiteral("ScrollViewWillStartLiveScroll");

// The one-column table of the thumbnail list: page rows and the footer row, each shown by a
// cell view of its own. Like a view-based table it has cells only for the rows near what is
// shown, and hands them to other rows as it scrolls. Drags carry the rows' private type; drops
// land between rows and are left to the list to judge and apply. Drags of anything else
// are not taken, so that they go on to the window. Main thread only.
class SmartThumbnailTableView : public QListView {
    Q_OBJECT
public:
    // Where a drop lands: above `row` or on it; row -1 for no row.
    struct DropTarget {
        int row = -1;
        SmartThumbnailList::DropOperation operation = SmartThumbnailList::DropOn;
        bool operator==(const DropTarget&) const = default;
    };

    explicit SmartThumbnailTableView(SmartThumbnailList* list, QWidget* parent = nullptr);
    ~SmartThumbnailTableView() override;

    // The cell of a page row near what is shown; none for other rows.
    SmartThumbnailListCell* cellForRow(int row) const;
    // The footer's view; shown while the footer row is near what is shown.
    SmartThumbnailFooter* footerView() const { return m_footer; }
    // The first and the last row shown, whole or in part; -1 for both when none is.
    int firstShownRow() const { return m_first; }
    int lastShownRow() const { return m_last; }
    // The drop at a viewport point: the upper quarter of a row drops above it, the lower
    // quarter above the next row, the middle onto the row.
    DropTarget dropTargetAt(const QPoint& viewportPoint) const;
    // The selected row chosen last (the current one when it is selected), -1 when none.
    int selectedRow() const;
    // Selects the rows without telling anyone (the selection stays across a reload).
    void restoreSelection(const std::vector<int>& rows);
    std::vector<int> selectedRows() const;

signals:
    // Other rows came into view.
    void shownRowsChanged();

protected:
    void reset() override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Gives the rows near what is shown their cells; with `refresh`, every cell takes its
    // row's value again.
    void layoutCells(bool refresh);
    void refreshRow(int row);
    void postLiveScroll();
    void showDropIndicator(const DropTarget& target);
    void endDrop();

    SmartThumbnailList* m_list;
    std::map<int, SmartThumbnailListCell*> m_cells;
    std::vector<SmartThumbnailListCell*> m_spare;
    SmartThumbnailFooter* m_footer = nullptr;
    QWidget* m_dropIndicator = nullptr;
    int m_first = -1;
    int m_last = -1;
    bool m_layingOut = false;
};
