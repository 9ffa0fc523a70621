/*
 * Lays real widgets over the rows of a list view and recycles them as the rows move. Layout,
 * scrolling and model resets all end in layoutCells(), which finds the shown rows, takes cells
 * back from rows that went out of reach and gives them to rows that came in. Values and selection
 * are copied into the cells, so each path that changes either must also update the cells held in
 * m_cells. Drags are started and dropped by this class's own code, with the list judging the
 * target and moving the rows.
 */
#include "PDFAndThumbnails/Thumbnails/SmartThumbnailTableView.h"

#include "Kit/QZLocalize.h"
#include "PDFAndThumbnails/Thumbnails/SmartThumbnailFooter.h"
#include "PDFAndThumbnails/Thumbnails/SmartThumbnailListCell.h"
#include "Platform/NotificationCenter.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace {

// Rows beyond those shown that keep their cells, so that small moves find them ready.
constexpr int kSpareRows = 1;

}  // namespace

SmartThumbnailTableView::SmartThumbnailTableView(SmartThumbnailList* list, QWidget* parent)
    : QListView(parent), m_list(list) {
    setObjectName(QStringLiteral("tableView"));
    setFrameShape(QFrame::NoFrame);
    setViewMode(QListView::ListMode);
    setFlow(QListView::TopToBottom);
    setResizeMode(QListView::Adjust);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalScrollBar()->setSingleStep(24);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setDropIndicatorShown(false);
    setAutoScroll(true);

    // The footer, the indicator and the cells are children of the viewport, so rectangles from
    // visualRect() serve as their geometry unchanged.
    m_footer = new SmartThumbnailFooter(viewport());
    m_footer->hide();
    m_dropIndicator = new QWidget(viewport());
    m_dropIndicator->setObjectName(QStringLiteral("dropIndicator"));
    m_dropIndicator->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_dropIndicator->setAutoFillBackground(true);
    QPalette indicator = m_dropIndicator->palette();
    indicator.setColor(QPalette::Window, palette().color(QPalette::Highlight));
    m_dropIndicator->setPalette(indicator);
    m_dropIndicator->hide();

    // Both signals come from the user's handling of the bar; setting its value from code emits
    // neither, so such a scroll posts nothing.
    connect(verticalScrollBar(), &QScrollBar::sliderPressed, this,
            &SmartThumbnailTableView::postLiveScroll);
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this,
            &SmartThumbnailTableView::postLiveScroll);
}

SmartThumbnailTableView::~SmartThumbnailTableView() = default;

SmartThumbnailListCell* SmartThumbnailTableView::cellForRow(int row) const {
    auto it = m_cells.find(row);
    return it == m_cells.end() ? nullptr : it->second;
}

// --- Cells ----------------------------------------------------------------------------------

void SmartThumbnailTableView::layoutCells(bool refresh) {
    // Running the delayed layout below can call updateGeometries(), which comes back here; the
    // flag ends that inner call at once.
    if (m_layingOut || !model()) return;
    m_layingOut = true;
    // Pending layout has to run first, or visualRect() would answer for the old arrangement of
    // rows.
    executeDelayedItemsLayout();
    const int count = model()->rowCount();
    const int height = viewport()->height();
    // Rows are laid out top to bottom: the first shown is the first whose bottom is in view.
    const auto firstEndingBelow = [&](int y) {
        // Binary search for the first row whose bottom is at or below y; gives count when there is
        // none. With rows of 176 from y 0, the bottoms are 175, 351 and 527, so y 199 gives row 1.
        int low = 0, high = count;
        while (low < high) {
            const int mid = (low + high) / 2;
            if (visualRect(model()->index(mid, 0)).bottom() < y)
                low = mid + 1;
            else
                high = mid;
        }
        return low;
    };
    int first = count > 0 ? firstEndingBelow(0) : count;
    int last = count > 0 ? firstEndingBelow(height - 1) : count;
    if (first >= count || visualRect(model()->index(first, 0)).top() >= height) {
        first = last = -1;
    } else {
        // When the rows end above the viewport's bottom edge the search gives count, which is one
        // past the last row. Two rows of 176 in a viewport of 600 give 2, cut to 1.
        last = std::min(last, count - 1);
        if (visualRect(model()->index(last, 0)).top() >= height) --last;
    }
    const bool moved = first != m_first || last != m_last;
    m_first = first;
    m_last = last;

    // With rows 3 to 5 of 7 shown, cells are kept for 2 to 6. With none shown the range 0 to -1 is
    // empty, so every cell becomes a spare.
    const int from = first < 0 ? 0 : std::max(0, first - kSpareRows);
    const int to = first < 0 ? -1 : std::min(count - 1, last + kSpareRows);
    const int footer = m_list->footerRow();
    // Cells are taken back before others are handed out, so a cell that scrolls off one end can
    // serve a row at the other end in the same pass. A row that has become the footer gives up its
    // cell too.
    for (auto it = m_cells.begin(); it != m_cells.end();) {
        if (it->first >= from && it->first <= to && it->first != footer) {
            ++it;
            continue;
        }
        it->second->clearObjectValue();
        it->second->hide();
        m_spare.push_back(it->second);
        it = m_cells.erase(it);
    }
    bool footerShown = false;
    for (int row = from; row <= to; ++row) {
        const QRect rect = visualRect(model()->index(row, 0));
        if (row == footer) {
            m_footer->setGeometry(rect);
            m_footer->show();
            footerShown = true;
            continue;
        }
        // This is a reference into the map: a missing row is entered as null here, and the
        // assignments below fill that entry.
        SmartThumbnailListCell*& cell = m_cells[row];
        bool fresh = false;
        if (!cell) {
            fresh = true;
            if (!m_spare.empty()) {
                cell = m_spare.back();
                m_spare.pop_back();
            } else {
                cell = new SmartThumbnailListCell(viewport());
                QZLocalize::localize(cell);
            }
        }
        cell->setGeometry(rect);
        // A cell that stays with its row keeps its value, so scrolling only moves it. After a
        // reset the same row number may stand for another page, hence the refresh.
        if (fresh || refresh) {
            cell->setObjectValue(m_list->objectValue(row));
            cell->setSelected(selectionModel() && selectionModel()->isRowSelected(row, QModelIndex()));
        }
        if (fresh) cell->show();
    }
    if (!footerShown) m_footer->hide();
    // A newly made cell is stacked above its older siblings and would cover the indicator.
    m_dropIndicator->raise();
    m_layingOut = false;
    // Sent last, when the cells are in place and the flag is cleared, so a receiver can look up
    // cells or cause another layout.
    if (moved || refresh) emit shownRowsChanged();
}

void SmartThumbnailTableView::refreshRow(int row) {
    // A row without a cell needs nothing now; it reads its value when it gets one.
    if (SmartThumbnailListCell* cell = cellForRow(row)) cell->setObjectValue(m_list->objectValue(row));
}

void SmartThumbnailTableView::reset() {
    QListView::reset();
    // The base class has cleared the selection without a selectionChanged() call, so this refresh
    // also takes the selected look off the cells.
    layoutCells(true);
}

void SmartThumbnailTableView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                          const QList<int>& roles) {
    QListView::dataChanged(topLeft, bottomRight, roles);
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) refreshRow(row);
}

void SmartThumbnailTableView::selectionChanged(const QItemSelection& selected,
                                               const QItemSelection& deselected) {
    QListView::selectionChanged(selected, deselected);
    for (auto& [row, cell] : m_cells)
        cell->setSelected(selectionModel()->isRowSelected(row, QModelIndex()));
}

void SmartThumbnailTableView::updateGeometries() {
    QListView::updateGeometries();
    layoutCells(false);
}

void SmartThumbnailTableView::scrollContentsBy(int dx, int dy) {
    // The base class goes first, so that visualRect() already reflects the new scroll offset.
    QListView::scrollContentsBy(dx, dy);
    layoutCells(false);
}

// --- Selection ------------------------------------------------------------------------------

int SmartThumbnailTableView::selectedRow() const {
    if (!selectionModel()) return -1;
    const QModelIndex current = currentIndex();
    if (current.isValid() && selectionModel()->isSelected(current)) return current.row();
    const std::vector<int> rows = selectedRows();
    // The current row can be unselected, for example after a toggle. With rows 2 and 5 selected
    // and row 4 current, the answer is 5, the lowest one in the table.
    return rows.empty() ? -1 : rows.back();
}

std::vector<int> SmartThumbnailTableView::selectedRows() const {
    std::vector<int> rows;
    if (!selectionModel()) return rows;
    for (const QModelIndex& index : selectionModel()->selectedIndexes()) rows.push_back(index.row());
    // The selection model lists indexes in the order of its ranges, not of the rows.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void SmartThumbnailTableView::restoreSelection(const std::vector<int>& rows) {
    if (!selectionModel() || !model()) return;
    // This also silences the view's own selectionChanged(), so the cells and the viewport are
    // updated by hand below.
    const QSignalBlocker blocker(selectionModel());
    QItemSelection selection;
    for (int row : rows) {
        const QModelIndex index = model()->index(row, 0);
        // Rows past the end and rows that cannot be selected are skipped, so row numbers from
        // before a reload may be passed. An empty list clears the selection.
        if (index.isValid() && (model()->flags(index) & Qt::ItemIsSelectable))
            selection.select(index, index);
    }
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    for (auto& [row, cell] : m_cells)
        cell->setSelected(selectionModel()->isRowSelected(row, QModelIndex()));
    viewport()->update();
}

// --- Scrolling ------------------------------------------------------------------------------

void SmartThumbnailTableView::postLiveScroll() {
    Platform::NotificationCenter::defaultCenter().post(ScrollViewWillStartLiveScrollNotification, this);
}

void SmartThumbnailTableView::wheelEvent(QWheelEvent* event) {
    // Posted before the base class moves anything, so observers hear of the scroll before it
    // starts.
    postLiveScroll();
    QListView::wheelEvent(event);
}

// --- Drag and drop --------------------------------------------------------------------------

SmartThumbnailTableView::DropTarget SmartThumbnailTableView::dropTargetAt(const QPoint& point) const {
    const QModelIndex index = indexAt(point);
    if (!index.isValid()) return {};
    const QRect rect = visualRect(index);
    const int y = point.y() - rect.top();
    // In a row of height 176 a quarter is 44: y 0 to 43 drops above the row, 44 to 131 onto it,
    // and 132 to 175 above the next. A point at y 140 in row 2 gives row 3; in the last row this
    // gives the row count.
    if (y < rect.height() / 4) return {index.row(), SmartThumbnailList::DropAbove};
    if (y >= rect.height() - rect.height() / 4) return {index.row() + 1, SmartThumbnailList::DropAbove};
    return {index.row(), SmartThumbnailList::DropOn};
}

void SmartThumbnailTableView::startDrag(Qt::DropActions) {
    QModelIndexList dragged;
    for (const QModelIndex& index : selectionModel()->selectedIndexes())
        if (model()->flags(index) & Qt::ItemIsDragEnabled) dragged.push_back(index);
    if (dragged.isEmpty()) return;
    QMimeData* data = model()->mimeData(dragged);
    if (!data) return;
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    // The picture of the first dragged page goes with the pointer, at half its size.
    int first = dragged.front().row();
    for (const QModelIndex& index : dragged) first = std::min(first, index.row());
    // The first dragged row may have scrolled out of reach and have no cell; the drag then goes
    // without this picture.
    if (SmartThumbnailListCell* cell = cellForRow(first)) {
        // The overlay would otherwise be grabbed into the picture.
        cell->hideOverlay();
        const QRect image = cell->imageRect();
        QPixmap picture = cell->grab(image);
        const QSize half = image.size() / 2;
        // The grabbed pixmap is in device pixels, so the target size is multiplied by the ratio.
        // An image of 140 by 100 at ratio 2 is grabbed as 280 by 200 and scaled to 140 by 100,
        // which shows as 70 by 50 with the hot spot at 35, 25.
        picture = picture.scaled(half * picture.devicePixelRatio(), Qt::KeepAspectRatio,
                                 Qt::SmoothTransformation);
        drag->setPixmap(picture);
        drag->setHotSpot(QPoint(half.width() / 2, half.height() / 2));
    }
    // The result is not used: dropEvent() has the list move the rows, so nothing is removed from
    // the source here.
    drag->exec(Qt::MoveAction, Qt::MoveAction);
}

// Only rows of this list are taken; other content goes on to the window, which imports it.
void SmartThumbnailTableView::dragEnterEvent(QDragEnterEvent* event) {
    if (!m_list->isOwnDrag(event->mimeData())) {
        event->ignore();
        return;
    }
    QListView::dragEnterEvent(event);
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void SmartThumbnailTableView::dragMoveEvent(QDragMoveEvent* event) {
    QListView::dragMoveEvent(event);  // scrolls near the edges
    const DropTarget target = dropTargetAt(event->position().toPoint());
    // The base class has already set its own answer on the event, so the list's verdict must come
    // after it. Off the rows the target is row -1, and the list judges that as well.
    if (m_list->validateDrop(event->mimeData(), target.row, target.operation) == Qt::MoveAction) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
        showDropIndicator(target);
    } else {
        event->ignore();
        showDropIndicator({});
    }
}

void SmartThumbnailTableView::dragLeaveEvent(QDragLeaveEvent* event) {
    QListView::dragLeaveEvent(event);
    showDropIndicator({});
}

void SmartThumbnailTableView::dropEvent(QDropEvent* event) {
    const DropTarget target = dropTargetAt(event->position().toPoint());
    // The base class's dropEvent() is not called, so its closing work is done here, ahead of both
    // ways out.
    endDrop();
    if (m_list->validateDrop(event->mimeData(), target.row, target.operation) != Qt::MoveAction) {
        event->ignore();
        return;
    }
    const bool moved = m_list->acceptDrop(event->mimeData(), target.row, target.operation);
    event->setDropAction(Qt::MoveAction);
    event->setAccepted(moved);
}

void SmartThumbnailTableView::endDrop() {
    stopAutoScroll();
    setState(NoState);
    showDropIndicator({});
}

void SmartThumbnailTableView::showDropIndicator(const DropTarget& target) {
    // Only a drop between rows draws a line; a default target, with row -1, hides it.
    if (target.row < 0 || target.operation != SmartThumbnailList::DropAbove || !model()) {
        m_dropIndicator->hide();
        return;
    }
    const int count = model()->rowCount();
    // A drop after the last row has no row of its own to measure, so the last row's lower edge is
    // used.
    const QRect rect = target.row < count ? visualRect(model()->index(target.row, 0))
                                          : visualRect(model()->index(count - 1, 0));
    const int y = target.row < count ? rect.top() : rect.bottom() + 1;
    // QRect::bottom() is the last line inside the row, hence the 1 added above. The bar is 3 high
    // and centred on the boundary: at y 352 it covers 351 to 353, and a row 300 wide gets a bar of
    // 288.
    m_dropIndicator->setGeometry(rect.left() + 6, y - 1, rect.width() - 12, 3);
    m_dropIndicator->show();
    m_dropIndicator->raise();
}
