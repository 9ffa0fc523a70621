/*
 * Keeps a snapshot of the document's pages, one per table row, and ties the table, the thumbnail
 * store and the PDF view together. While the widget is shown, document changes make it read the
 * snapshot again; while hidden it lets them pass and catches up on the next show. A change of the
 * shown rows leads to requestThumbnails(), whose pictures come back through thumbnailReady() row
 * by row. Selecting a row moves the PDF view, whereas a page change there only scrolls the table,
 * so the two do not chase each other. Drops are judged by validateDrop() and carried out by
 * acceptDrop().
 */
#include "PDFAndThumbnails/Thumbnails/SmartThumbnailList.h"

#include "Kit/QZLocalize.h"
#include "Kit/VyrLog.h"
#include "MainController/PDFViewController.h"
#include "PDFAndThumbnails/PDFView/SmartPDFView.h"
#include "PDFAndThumbnails/Rendering/PageThumbnails.h"
#include "PDFAndThumbnails/Thumbnails/SmartThumbnailListModel.h"
#include "PDFAndThumbnails/Thumbnails/SmartThumbnailTableView.h"
#include "SmartPDF/SmartPDFDocument.h"
#include "SmartPDF/SmartPDFDocumentManager.h"

#include <QMimeData>
#include <QThread>
#include <QVBoxLayout>

#include <algorithm>
#include <unordered_map>

SmartThumbnailList::SmartThumbnailList(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pdfTumbnailController"));
    m_thumbnails = new PageThumbnails(QSize(SmartThumbnail::kSide, SmartThumbnail::kSide), this);
    m_model = new SmartThumbnailListModel(this);
    m_tableView = new SmartThumbnailTableView(this, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tableView);

    // The table's data source and delegate.
    m_tableView->setModel(m_model);
    // setModel() gives the table a new selection model, so this connection has to come after it.
    connect(m_tableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &SmartThumbnailList::selectionDidChange);
    connect(m_tableView, &SmartThumbnailTableView::shownRowsChanged, this,
            &SmartThumbnailList::requestThumbnails);
    connect(m_thumbnails, &PageThumbnails::thumbnailReady, this, &SmartThumbnailList::thumbnailReady);
}

SmartThumbnailList::~SmartThumbnailList() { stopObserving(); }

PDFViewController* SmartThumbnailList::viewController() const { return m_viewController; }

void SmartThumbnailList::setViewController(PDFViewController* controller) {
    m_viewController = controller;
    // A hidden list needs no connections yet: startObserving() makes them for whichever controller
    // is set by then.
    if (m_observing) observePDFView();
}

PDFView* SmartThumbnailList::pdfView() const {
    return m_viewController ? m_viewController->pdfView() : nullptr;
}

// --- Rows -----------------------------------------------------------------------------------

void SmartThumbnailList::reloadData() {
    const std::vector<int> selection = m_tableView->selectedRows();
    // footerRow() and numberOfRows() follow m_pages, so the list is swapped inside the model's
    // reload and not before it; the selection was read above, while the old rows still stood.
    m_model->reload([this] {
        PDFView* view = pdfView();
        const auto& document = view ? view->document() : nullptr;
        m_pages = document ? document->pages() : std::vector<std::shared_ptr<Platform::PDFPage>>();
        // Entries of destroyed pages are dropped here, which keeps the map from growing over many
        // edits.
        std::erase_if(m_failed, [](const auto& entry) { return entry.second.expired(); });
    });
    // Like a table's reload, the selected rows stay selected, and nothing is told of it.
    m_restoringSelection = true;
    m_tableView->restoreSelection(selection);
    m_restoringSelection = false;
}

void SmartThumbnailList::reloadUnlessSilent() {
    if (!m_silent) reloadData();
}

SmartThumbnail SmartThumbnailList::objectValue(int row) {
    if (!m_viewController || row < 0 || row >= footerRow()) return SmartThumbnail(QImage(), -1, this);
    // A row whose thumbnail is not drawn yet shows the placeholder (and the thumbnail is asked
    // for); its commands still act on its page.
    const auto& page = m_pages[size_t(row)];
    // thumbnail() would queue the page again at each call, as its failed request is no longer
    // waiting; a failed page therefore never gets that far.
    if (hasFailed(page.get())) return SmartThumbnail(QImage(), row, this);
    return SmartThumbnail(m_thumbnails->thumbnail(page, devicePixelRatioF()), row, this);
}

// --- Selection and the PDF view's page -------------------------------------------------------

void SmartThumbnailList::selectionDidChange() {
    // Putting the selection back after a reload must not move the PDF view to the selected page.
    if (m_restoringSelection) return;
    const int row = m_tableView->selectedRow();
    VYR_LOG_INFO(QStringLiteral("selectedRow %1").arg(row));
    PDFView* view = pdfView();
    // The row comes from the snapshot but the page is looked up in the live document, which may
    // have fewer pages by now; hence the check against its own count.
    if (row >= 0 && view && view->document() && row < view->document()->pageCount())
        view->goToPage(row);
}

void SmartThumbnailList::scrollToCurrentPage() {
    PDFView* view = pdfView();
    if (!view || !view->document()) return;
    const auto page = view->currentPage();
    const int row = page ? view->document()->indexForPage(page.get()) : -1;
    // The index is from the live document and may lie past the rows of the last reload.
    // EnsureVisible leaves the table where it is when the row is already in view.
    if (row >= 0 && row < footerRow())
        m_tableView->scrollTo(m_model->index(row), QAbstractItemView::EnsureVisible);
}

// --- Observations ---------------------------------------------------------------------------

void SmartThumbnailList::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    startObserving();
    QZLocalize::localize(this);
}

void SmartThumbnailList::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    stopObserving();
}

void SmartThumbnailList::startObserving() {
    // Makes repeated calls harmless: a second observer would overwrite the id of the first, which
    // could then no longer be removed.
    if (m_observing) return;
    m_observing = true;
    // Changes of every document reload the table, as the PDF view's new documents do.
    m_contentObserver = Platform::NotificationCenter::defaultCenter().addObserver(
        SmartPDFDocumentContentChanged, nullptr, this,
        [this](const Platform::Notification&) { reloadUnlessSilent(); });
    observePDFView();
    reloadData();  // what changed while the list was hidden
}

// Starts by cutting the old connections, so it can be called again for a new controller without
// slots running twice or an earlier view still driving the table. Without a view it leaves none.
void SmartThumbnailList::observePDFView() {
    for (const auto& connection : m_viewConnections) disconnect(connection);
    m_viewConnections.clear();
    PDFView* view = pdfView();
    if (!view) return;
    m_viewConnections.push_back(
        connect(view, &PDFView::pageChanged, this, &SmartThumbnailList::scrollToCurrentPage));
    m_viewConnections.push_back(
        connect(view, &PDFView::documentChanged, this, &SmartThumbnailList::reloadUnlessSilent));
}

void SmartThumbnailList::stopObserving() {
    if (!m_observing) return;
    m_observing = false;
    // The observer's callback captures `this`, so it must be gone before the list is; the
    // destructor comes through here for that reason.
    if (m_contentObserver) Platform::NotificationCenter::defaultCenter().removeObserver(*m_contentObserver);
    m_contentObserver.reset();
    for (const auto& connection : m_viewConnections) disconnect(connection);
    m_viewConnections.clear();
}

// --- Thumbnails -----------------------------------------------------------------------------

// The rows shown first, from the top, then as many rows below and half as many above.
void SmartThumbnailList::requestThumbnails() {
    const int first = m_tableView->firstShownRow();
    // Leaves out the footer, which has no page. With no pages `last` is at most -1, nothing is
    // wanted, and the empty list passed to setShown() withdraws what was asked for the earlier
    // rows.
    const int last = std::min(m_tableView->lastShownRow(), footerRow() - 1);
    std::vector<std::shared_ptr<const Platform::PDFPage>> wanted;
    const auto want = [&](int row) {
        if (!hasFailed(m_pages[size_t(row)].get())) wanted.push_back(m_pages[size_t(row)]);
    };
    if (first >= 0 && last >= first) {
        const int shown = last - first + 1;
        for (int row = first; row <= last; ++row) want(row);
        for (int row = last + 1; row <= std::min(footerRow() - 1, last + shown); ++row) want(row);
        // Half is rounded up: with rows 10 to 14 shown, `shown` is 5, so rows 15 to 19 follow and
        // then 9, 8 and 7, nearest first, as far as such rows exist.
        for (int row = first - 1; row >= std::max(0, first - (shown + 1) / 2); --row) want(row);
    }
    m_thumbnails->setShown(wanted, devicePixelRatioF());
}

bool SmartThumbnailList::hasFailed(const Platform::PDFPage* page) const {
    auto it = m_failed.find(page);
    // The address alone is not enough, since a new page may be allocated where a destroyed one
    // was. The weak pointer has expired in that case and locks to null, so the new page is not
    // taken for the failed one.
    return it != m_failed.end() && it->second.lock().get() == page;
}

// A page that has left the snapshot since it was asked for matches no row and is ignored.
void SmartThumbnailList::thumbnailReady(const Platform::PDFPage* page) {
    for (size_t row = 0; row < m_pages.size(); ++row) {
        if (m_pages[row].get() != page) continue;
        // Ready without a picture: the page cannot be drawn.
        if (!m_thumbnails->cache().find(page)) m_failed[page] = m_pages[row];
        m_model->rowChanged(int(row));
    }
}

// --- Drag and drop --------------------------------------------------------------------------

QString SmartThumbnailList::pasteboardText(int row) const {
    return shouldSelectRow(row) ? QString::number(row) : QString();
}

QMimeData* SmartThumbnailList::pasteboardData(const QList<int>& rows) {
    QStringList lines;
    for (int row : rows) {
        const QString text = pasteboardText(row);
        if (!text.isEmpty()) lines.push_back(text);
    }
    // Dragging only the footer gives no text at all, and so no data to drag.
    if (lines.isEmpty()) return nullptr;
    auto* data = new QMimeData;
    // One number per line: rows 2 and 5 become "2\n5", which acceptDrop() splits again.
    data->setData(m_dragDropType, lines.join(QLatin1Char('\n')).toUtf8());
    // The QPointer turns null once the data object is destroyed, after which isOwnDrag() accepts
    // nothing until the next drag.
    m_dragData = data;
    return data;
}

// Row numbers mean something only to the list they come from: rows of another window's list
// (or anything else with the same type) are not taken.
bool SmartThumbnailList::isOwnDrag(const QMimeData* data) const {
    return data && data == m_dragData.data() && data->hasFormat(m_dragDropType);
}

Qt::DropAction SmartThumbnailList::validateDrop(const QMimeData* data, int row,
                                                DropOperation operation) {
    if (!isOwnDrag(data)) return Qt::IgnoreAction;
    PDFView* view = pdfView();
    const bool haveDocument = view && view->document();
    const int count = haveDocument ? view->document()->pageCount() : 0;
    // Rows name gaps here: with 5 pages, 0 is before the first page and 5 after the last. Without
    // a document only the gap above the footer, row 0, is accepted.
    const bool accepted = operation == DropAbove &&
                          (haveDocument ? row >= 0 && row <= count : row == 0);
    if (!accepted) return Qt::IgnoreAction;
    QThread::msleep(kDropPauseMs);
    return Qt::MoveAction;
}

bool SmartThumbnailList::acceptDrop(const QMimeData* data, int row, DropOperation) {
    VYR_LOG_INFO(QStringLiteral("Start moving"));
    if (!m_viewController || !m_viewController->manager()) return false;
    const auto& manager = m_viewController->manager();
    const auto document = manager->pdfDoc();
    // Same range as in validateDrop(), checked against the manager's document at the time of the
    // drop; no document counts as zero pages.
    if (row < 0 || (document ? document->pageCount() : 0) < row) return false;

    std::vector<qint64> rows;
    if (data) {
        const QList<QByteArray> lines = data->data(m_dragDropType).split('\n');
        for (const QByteArray& line : lines) {
            bool ok = false;
            const qint64 value = QString::fromUtf8(line).toLongLong(&ok, 10);
            // Lines that are not numbers are skipped, among them the single empty line that
            // splitting empty data gives.
            if (ok) rows.push_back(value);
        }
    }
    // Content changes announced during the move would otherwise reload the table through
    // reloadUnlessSilent(), on top of the reload below.
    m_silent = true;
    manager->movePages(rows, row);
    m_silent = false;

    reloadData();
    VYR_LOG_INFO(QStringLiteral("End moving"));
    return true;
}
