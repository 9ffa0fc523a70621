#pragma once

#include "PDFAndThumbnails/Thumbnails/SmartThumbnail.h"
#include "Platform/NotificationCenter.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class PDFView;
class PDFViewController;
class QMimeData;
class SmartThumbnailListModel;
class PageThumbnails;
class SmartThumbnailTableView;
namespace Platform {
class PDFPage;
}

// The thumbnail sidebar of the document window: the document's pages as thumbnails in a
// one-column table, then one footer row. Selecting a thumbnail shows its page in the PDF view,
// and the table follows the page the PDF view shows without changing the selection. Pages
// are reordered by dragging their thumbnails (several at once), and removed or turned with
// the buttons that a thumbnail shows when the pointer rests on it.
//
// The list reaches the document through its PDF view controller (set by the controller each
// time its view will appear); without one it shows the footer row only. Thumbnails are drawn
// on the rendering threads for the rows near what is shown; until a row's thumbnail is ready
// it shows the placeholder. Main thread only.
class SmartThumbnailList : public QWidget {
    Q_OBJECT
public:
    // How a drop lands: onto a row, or between it and the row above.
    enum DropOperation { DropOn = 0, DropAbove = 1 };
    // The pause of each accepted drop proposal, in milliseconds.
    static constexpr int kDropPauseMs = 25;

    explicit SmartThumbnailList(QWidget* parent = nullptr);
    ~SmartThumbnailList() override;

    SmartThumbnailTableView* tableView() const { return m_tableView; }
    SmartThumbnailListModel* model() const { return m_model; }
    // True while a drop is applied: content changes do not reload the table then.
    bool silent() const { return m_silent; }
    PDFViewController* viewController() const;
    void setViewController(PDFViewController* controller);
    // The private type of dragged rows.
    const QString& dragDropType() const { return m_dragDropType; }
    PageThumbnails& thumbnails() { return *m_thumbnails; }

    // The table's data: the page rows, then the footer (the only row without a document).
    int numberOfRows() const { return footerRow() + 1; }
    int footerRow() const { return int(m_pages.size()); }
    // The row's value: the page's thumbnail (the placeholder until it is drawn) with the
    // row's index; for the footer, the placeholder with index -1.
    SmartThumbnail objectValue(int row);
    bool shouldSelectRow(int row) const { return row >= 0 && row < footerRow(); }
    // The text a dragged row carries, its number; empty for the footer.
    QString pasteboardText(int row) const;
    // The data of dragged rows: each row's text on a line of its own, in the given order.
    QMimeData* pasteboardData(const QList<int>& rows);
    // Whether the data are rows dragged from this list (and still being dragged).
    bool isOwnDrag(const QMimeData* data) const;
    // Move for a drop between rows, above a row up to the footer; none for other drops.
    // An accepted proposal pauses the main thread briefly.
    Qt::DropAction validateDrop(const QMimeData* data, int row, DropOperation operation);
    // Moves the dragged pages to land before the page at `row` (after the last one for the
    // footer row), as one undoable step, then reloads the table once.
    bool acceptDrop(const QMimeData* data, int row, DropOperation operation);

    // Reads the document's page list again.
    void reloadData();
    void reloadUnlessSilent();
    // Scrolls the row of the PDF view's current page into view.
    void scrollToCurrentPage();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    PDFView* pdfView() const;
    // Observations last while the list is shown.
    void startObserving();
    void stopObserving();
    void observePDFView();
    void selectionDidChange();
    void requestThumbnails();
    void thumbnailReady(const Platform::PDFPage* page);
    bool hasFailed(const Platform::PDFPage* page) const;

    SmartThumbnailTableView* m_tableView = nullptr;
    SmartThumbnailListModel* m_model = nullptr;
    PageThumbnails* m_thumbnails = nullptr;
    bool m_silent = false;
    QPointer<PDFViewController> m_viewController;
    const QString m_dragDropType = QStringLiteral("private.thumbnail-row");

    // The page of each row, as read at the last reload.
    std::vector<std::shared_ptr<Platform::PDFPage>> m_pages;
    // Pages that could not be drawn: they keep the placeholder and are not asked for again.
    std::unordered_map<const Platform::PDFPage*, std::weak_ptr<const Platform::PDFPage>> m_failed;
    bool m_restoringSelection = false;

    bool m_observing = false;
    std::optional<Platform::NotificationCenter::ObserverId> m_contentObserver;
    std::vector<QMetaObject::Connection> m_viewConnections;
    // The data of the drag this list started, while it lasts.
    QPointer<QMimeData> m_dragData;
};
