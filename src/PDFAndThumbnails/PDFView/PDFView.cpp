/*
 * Lays out a document's pages in a scroll area and keeps track of scale, scroll position and
 * current page. m_layout holds the page rectangles in document coordinates, and documentOrigin()
 * ties these to the viewport through the scroll bars. A change of pages, mode, scale or size goes
 * through relayout(), which rebuilds the layout, fits the scale if wanted, and puts an anchor back
 * where it was. The anchor must be taken from the old layout beforehand. Scrolling arrives in
 * scrollContentsBy(), which updates the current page and schedules renderings.
 */
#include "PDFAndThumbnails/PDFView/PDFView.h"

#include "Platform/NotificationCenter.h"
#include "Platform/SettingsKeys.h"
#include "Platform/UserDefaults.h"

#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

PDFView::PDFView(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    // The viewport is a widget of its own that covers the area and receives the mouse and drag
    // events there.
    viewport()->setAcceptDrops(true);
    viewport()->setMouseTracking(true);
    // Qt no longer clears the background before painting, so the paint code has to cover the whole
    // exposed area.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->grabGesture(Qt::PinchGesture);
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);

    m_renderTimer = new QTimer(this);
    m_renderTimer->setSingleShot(true);
    connect(m_renderTimer, &QTimer::timeout, this, &PDFView::requestRenderings);
    connect(&m_renderer, &PageRenderer::rendered, this, &PDFView::renderingArrived);

    m_scrollAnimation = new QVariantAnimation(this);
    m_scrollAnimation->setDuration(120);
    m_scrollAnimation->setEasingCurve(QEasingCurve::OutCubic);
    // The animation moves the scroll bars themselves, so its steps pass through scrollContentsBy()
    // like any other scrolling.
    connect(m_scrollAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        const QPoint p = v.toPoint();
        horizontalScrollBar()->setValue(p.x());
        verticalScrollBar()->setValue(p.y());
    });

    m_debugSetting = Platform::UserDefaults::standard().boolForKey(Platform::SettingsKey::Debug);
    m_debugObserver = Platform::NotificationCenter::defaultCenter().addObserver(
        Platform::UserDefaults::didChangeNotification, &Platform::UserDefaults::standard(), this,
        [this](const Platform::Notification&) { debugSettingChanged(); });
}

PDFView::~PDFView() {
    // The observer's callback uses this object, so it must not stay registered after it.
    Platform::NotificationCenter::defaultCenter().removeObserver(m_debugObserver);
    m_renderer.cancelAll();
}

// --- Document -------------------------------------------------------------------------------

void PDFView::setDocument(std::shared_ptr<Platform::PDFDocument> document) {
    m_document = std::move(document);
    // A scroll still running would go on moving the new document towards a position in the old
    // one.
    m_scrollAnimation->stop();
    // Forgetting the index makes updateCurrentPage() emit pageChanged even when the old and new
    // documents both stand at page 0.
    m_current = -1;
    m_pages = m_document ? m_document->pages() : std::vector<std::shared_ptr<Platform::PDFPage>>();
    m_indexOf.clear();
    for (size_t i = 0; i < m_pages.size(); ++i) m_indexOf[m_pages[i].get()] = int(i);
    std::erase_if(m_states, [this](const auto& entry) { return !m_indexOf.contains(entry.first); });
    // relayout() and applyAutoScale() read the shown row from m_layout, so a row of the former
    // document must not remain there.
    m_layout = PDFViewLayout(pageSizes(), m_mode, m_scale, 0);
    relayout(Anchor{m_pages.empty() ? -1 : 0, QPointF(0, 0), QPoint(0, 0)});
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    updateCurrentPage();
    emit documentChanged();
}

void PDFView::reloadDocument() {
    if (!m_document) return;
    // The view stays on the page it showed, wherever that page went; when it is gone, on the
    // page now at its place.
    const std::shared_ptr<Platform::PDFPage> shown = currentPage();
    const int shownIndex = m_current;
    // Taken while m_layout still describes the old pages; its page index is an old one and is
    // translated below.
    Anchor anchor = anchorAt(QPoint(0, 0));
    m_pages = m_document->pages();
    m_indexOf.clear();
    for (size_t i = 0; i < m_pages.size(); ++i) m_indexOf[m_pages[i].get()] = int(i);
    std::erase_if(m_states, [this](const auto& entry) { return !m_indexOf.contains(entry.first); });
    auto where = shown ? m_indexOf.find(shown.get()) : m_indexOf.end();
    if (where != m_indexOf.end()) {
        // The page at the top left need not be the current one. With page 2 at the corner and page
        // 3 current, the view goes to the top of page 3. When they are the same, the exact place
        // within the page is kept under its new index.
        if (anchor.page != shownIndex) anchor = Anchor{where->second, QPointF(0, 0), QPoint(0, 0)};
        else anchor.page = where->second;
    } else {
        // If index 4 was shown and three pages are left, this gives min(4, 2) = 2; with no pages
        // left it gives -1.
        anchor = Anchor{std::min(shownIndex, pageCount() - 1), QPointF(0, 0), QPoint(0, 0)};
    }
    relayout(anchor);
    // The page stays current while it is in sight, as after goToPage.
    keepCurrent(anchor.page);
    emit documentChanged();
}

// Accepts any index, so currentPage() is null while m_current is -1.
std::shared_ptr<Platform::PDFPage> PDFView::page(int index) const {
    if (index < 0 || index >= pageCount()) return nullptr;
    return m_pages[size_t(index)];
}

std::shared_ptr<Platform::PDFPage> PDFView::currentPage() const { return page(m_current); }

int PDFView::indexForPage(const Platform::PDFPage* page) const {
    auto it = m_indexOf.find(page);
    return it == m_indexOf.end() ? -1 : it->second;
}

// One size per page in page order, so an index in the layout is also an index in m_pages.
std::vector<QSizeF> PDFView::pageSizes() const {
    std::vector<QSizeF> sizes;
    sizes.reserve(m_pages.size());
    for (const auto& page : m_pages) sizes.push_back(page->displaySize());
    return sizes;
}

// --- Display settings ----------------------------------------------------------------------

void PDFView::setDisplayMode(int mode) {
    if (!PDFViewLayout::isValidMode(mode) || mode == m_mode) return;
    // The view stays on the current page, shown from its top.
    const Anchor anchor{m_current, QPointF(0, 0), QPoint(0, 0)};
    m_mode = mode;
    relayout(anchor);
    // relayout() makes the page at the middle of the view current, which can be another page of
    // the same row. goToPage() makes the former page current again.
    if (anchor.page >= 0) goToPage(anchor.page);
    emit displayModeChanged(m_mode);
}

// Turning it on fits the scale at once; turning it off leaves the present scale as it is.
void PDFView::setAutoScales(bool autoScales) {
    if (autoScales == m_autoScales) return;
    m_autoScales = autoScales;
    if (m_autoScales) relayout(anchorAt(QPoint(0, 0)));
}

void PDFView::setScaleFactor(double scale) {
    // Must come before the new scale is laid out, or applyAutoScale() would replace that scale
    // with the fitted one. It also holds when the scale itself does not change.
    m_autoScales = false;
    setScaleAround(scale, viewport()->rect().center());
}

bool PDFView::canZoomIn() const { return m_scale < PDFViewLayout::kMaxScale; }
bool PDFView::canZoomOut() const { return m_scale > PDFViewLayout::kMinScale; }

// Two steps double the scale: 1, about 1.41, 2.
void PDFView::zoomIn() { setScaleFactor(m_scale * std::sqrt(2.0)); }
void PDFView::zoomOut() { setScaleFactor(m_scale / std::sqrt(2.0)); }
void PDFView::actualSize() { setScaleFactor(1); }

// Keeps the spot of the page under viewportPoint in place. Automatic scaling has to be off by now,
// since relayout() would otherwise fit the scale again.
void PDFView::setScaleAround(double scale, const QPoint& viewportPoint) {
    scale = PDFViewLayout::clampScale(scale);
    // Compared after clamping, so zooming further at a limit neither lays out again nor emits a
    // signal.
    if (scale == m_scale) return;
    const Anchor anchor = anchorAt(viewportPoint);
    m_scale = scale;
    relayout(anchor);
    emit scaleChanged(m_scale);
}

double PDFView::devicePixelRatioOfView() const {
    const double ratio = viewport()->devicePixelRatioF();
    return ratio > 0 ? ratio : 1;
}

// --- Layout ----------------------------------------------------------------------------------

void PDFView::relayout() { relayout(anchorAt(QPoint(0, 0))); }

// The scale that fits, worked out for the viewport as it will be: when the document at the
// scale fitted to the whole area is taller than the area, the vertical scroll bar takes its
// width, so the width without it is fitted instead.
void PDFView::applyAutoScale() {
    if (!m_autoScales || m_pages.empty()) return;
    const std::vector<QSizeF> sizes = pageSizes();
    // The size the viewport has without scroll bars. It does not depend on whether a bar is
    // showing now, so the fit cannot flip back and forth as the bar comes and goes.
    const QSize area = maximumViewportSize();
    const int row = m_layout.shownRow();
    double scale = PDFViewLayout::autoScale(sizes, m_mode, area, row);
    if (PDFViewLayout::isContinuous(m_mode)) {
        const PDFViewLayout trial(sizes, m_mode, scale, row);
        // In an area of 1000 by 800 with a bar of 16, a document that comes out 1300 high at full
        // width is fitted to a width of 984 instead.
        if (trial.documentSize().height() > area.height()) {
            const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
            scale = PDFViewLayout::autoScale(sizes, m_mode,
                                             QSizeF(area.width() - bar, area.height()), row);
        }
    }
    // The signal goes out in the middle of relayout(), where a further relayout() from a connected
    // slot is ignored.
    if (scale != m_scale) {
        m_scale = scale;
        emit scaleChanged(m_scale);
    }
}

void PDFView::relayout(const Anchor& anchor) {
    // Changing the scroll bars can resize the viewport, and resizeEvent() then calls back in here.
    // The flag drops that inner call and also silences scrollContentsBy() and updateCurrentPage()
    // while layout and scroll bars disagree.
    if (m_inRelayout) return;
    m_inRelayout = true;
    // Continuous modes keep the layout's row. In the one-row modes the anchor's page decides it,
    // looked up in a temporary layout whose scale is irrelevant here.
    int row = m_layout.shownRow();
    if (!PDFViewLayout::isContinuous(m_mode) && anchor.page >= 0)
        row = PDFViewLayout(pageSizes(), m_mode, 1).rowOfPage(anchor.page);
    // Built twice on purpose: applyAutoScale() reads the row from this layout, and the second one
    // uses the scale it may have changed.
    m_layout = PDFViewLayout(pageSizes(), m_mode, m_scale, row);
    applyAutoScale();
    m_layout = PDFViewLayout(pageSizes(), m_mode, m_scale, row);
    updateScrollBars();
    applyAnchor(anchor);
    // Cleared before updateCurrentPage(), which would return at once otherwise. Scrolling done
    // under the flag moved no pixels, so the whole viewport is repainted at the end.
    m_inRelayout = false;
    updateCurrentPage();
    scheduleRendering();
    viewport()->update();
}

void PDFView::updateScrollBars() {
    const QSizeF doc = m_layout.documentSize();
    const QSize view = viewport()->size();
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    // Rounded up so that the last partial pixel can be reached: a width of 1000.2 in a view of 800
    // gives a maximum of 201.
    h->setRange(0, std::max(0, int(std::ceil(doc.width())) - view.width()));
    h->setPageStep(std::max(1, view.width()));
    v->setRange(0, std::max(0, int(std::ceil(doc.height())) - view.height()));
    v->setPageStep(std::max(1, view.height()));
}

// The viewport position of the document's top left corner, for each axis by itself. A document 600
// wide in a view of 1000 is centred at x = 200; one 1400 wide with the scroll bar at 150 starts at
// x = -150.
QPointF PDFView::documentOrigin() const {
    const QSizeF doc = m_layout.documentSize();
    const QSize view = viewport()->size();
    const double x = doc.width() < view.width() ? (view.width() - doc.width()) / 2
                                                : -double(horizontalScrollBar()->value());
    const double y = doc.height() < view.height() ? (view.height() - doc.height()) / 2
                                                  : -double(verticalScrollBar()->value());
    return QPointF(x, y);
}

QRectF PDFView::documentRectInViewport(const QRectF& rect) const {
    return rect.translated(documentOrigin());
}

QRectF PDFView::visibleDocumentRect() const {
    return QRectF(viewport()->rect()).translated(-documentOrigin());
}

// A fraction of the page, unlike a pixel distance, still fits after the scale changes. The nearest
// page is taken when the point lies in a margin, so the fraction may fall outside 0 to 1: a point
// 10 above a page 500 high gives y = -0.02.
PDFView::Anchor PDFView::anchorAt(const QPoint& viewportPoint) const {
    Anchor anchor;
    anchor.viewportPoint = viewportPoint;
    const QPointF doc = QPointF(viewportPoint) - documentOrigin();
    anchor.page = m_layout.pageAt(doc, true);
    const QRectF rect = m_layout.pageRect(anchor.page);
    if (anchor.page >= 0 && rect.width() > 0 && rect.height() > 0)
        anchor.fraction = QPointF((doc.x() - rect.x()) / rect.width(),
                                  (doc.y() - rect.y()) / rect.height());
    return anchor;
}

// Scrolls so that the anchored spot lies under its viewport point again. For a page at y = 1000,
// 800 high, with fraction 0.5 and viewport y 300, the value is 1400 - 300 = 1100. The scroll bars
// clamp values beyond their range.
void PDFView::applyAnchor(const Anchor& anchor) {
    const QRectF rect = m_layout.pageRect(anchor.page);
    if (rect.isNull()) return;
    const QPointF doc(rect.x() + anchor.fraction.x() * rect.width(),
                      rect.y() + anchor.fraction.y() * rect.height());
    horizontalScrollBar()->setValue(int(std::lround(doc.x() - anchor.viewportPoint.x())));
    verticalScrollBar()->setValue(int(std::lround(doc.y() - anchor.viewportPoint.y())));
}

void PDFView::updateCurrentPage() {
    if (m_inRelayout) return;
    int current = -1;
    if (!m_pages.empty()) {
        const QPointF middle = visibleDocumentRect().center();
        current = m_layout.pageAtCentre(middle);
    }
    if (current != m_current) {
        m_current = current;
        emit pageChanged(m_current);
    }
}

void PDFView::goToPage(int index) {
    if (index < 0 || index >= pageCount()) return;
    m_scrollAnimation->stop();
    // In the one-row modes a page of another row has no rectangle until its row is laid out, so
    // the row is switched before pageRect() is read.
    if (!PDFViewLayout::isContinuous(m_mode) && m_layout.rowOfPage(index) != m_layout.shownRow()) {
        showRow(m_layout.rowOfPage(index), false);
    }
    const QRectF rect = m_layout.pageRect(index);
    // The page's top at the top of the view, the margin above it still in sight.
    verticalScrollBar()->setValue(int(std::lround(rect.top() - PDFViewLayout::kMargin)));
    // The sideways position is left alone while the page's full width is in sight.
    const QRectF visible = visibleDocumentRect();
    if (rect.left() < visible.left() || rect.right() > visible.right())
        horizontalScrollBar()->setValue(int(std::lround(rect.left() - PDFViewLayout::kMargin)));
    // The page asked for is current even where the middle of the view lies elsewhere: between
    // the two pages of a row, or on the page before a short last page that cannot come to the
    // top of the view.
    updateCurrentPage();
    // Listeners may hear pageChanged twice, first for the page at the middle and then for the one
    // asked for.
    keepCurrent(index);
}

// Overrides the choice by the middle of the view until updateCurrentPage() runs again, for
// instance on the next scroll. A page out of sight is refused.
void PDFView::keepCurrent(int index) {
    if (index < 0 || index == m_current) return;
    if (!m_layout.pageRect(index).intersects(visibleDocumentRect())) return;
    m_current = index;
    emit pageChanged(m_current);
}

// The one-row modes: shows another row, from its top or from its bottom.
void PDFView::showRow(int row, bool fromBottom) {
    if (row < 0 || row >= m_layout.rowCount()) return;
    m_scrollAnimation->stop();
    const int first = m_layout.firstPageOfRow(row);
    relayout(Anchor{first, QPointF(0, 0), QPoint(0, 0)});
    // relayout() has set the range for the new row by now, so maximum() is that row's bottom.
    verticalScrollBar()->setValue(fromBottom ? verticalScrollBar()->maximum() : 0);
    horizontalScrollBar()->setValue(0);
    updateCurrentPage();
}

// Steps by rows, not pages: with two pages side by side it goes to the first page of the row
// before.
void PDFView::goToPreviousPage() {
    const int row = m_layout.rowOfPage(m_current);
    if (row > 0) goToPage(m_layout.firstPageOfRow(row - 1));
}

void PDFView::goToNextPage() {
    const int row = m_layout.rowOfPage(m_current);
    // Without the check for row >= 0, a row of -1 would pass the second test as 0 and jump to the
    // first row.
    if (row >= 0 && row + 1 < m_layout.rowCount()) goToPage(m_layout.firstPageOfRow(row + 1));
}

void PDFView::goToFirstPage() { goToPage(0); }

void PDFView::goToLastPage() {
    goToPage(m_layout.firstPageOfRow(m_layout.rowCount() - 1));
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    updateCurrentPage();
}

int PDFView::pageForPoint(const QPoint& viewportPoint, bool nearest) const {
    return m_layout.pageAt(QPointF(viewportPoint) - documentOrigin(), nearest);
}

QRect PDFView::pageRect(int index) const {
    const QRectF rect = m_layout.pageRect(index);
    if (rect.isNull()) return {};
    // Rounded outwards to whole pixels, so the result covers the page completely.
    return documentRectInViewport(rect).toAlignedRect();
}

// Shifts, flips, turns, scales and then places the box; with Qt's operator the left factor applies
// first, so the steps read in order. Take a box of 600 by 800 at the origin, turned by 90: the PDF
// point (0, 0) becomes (0, 800) after the flip and (0, 0) after the turn, so the bottom left
// corner lands at the top left. A rotation of -90 is brought to 270.
QTransform PDFView::pageTransform(const QRectF& box, int rotation, const QRectF& shown) {
    const double w = box.width();
    const double h = box.height();
    // From PDF space to the unturned page, origin top left, y downwards.
    QTransform t = QTransform::fromTranslate(-box.left(), -(box.top() + h));
    t *= QTransform::fromScale(1, -1);
    // Turned clockwise, as /Rotate turns pages on screen.
    switch (((rotation % 360) + 360) % 360) {
        case 90: t *= QTransform(0, 1, -1, 0, h, 0); break;
        case 180: t *= QTransform(-1, 0, 0, -1, w, h); break;
        case 270: t *= QTransform(0, -1, 1, 0, 0, w); break;
        default: break;
    }
    // A quarter turn swaps the sides, so the box above is 800 wide and 600 high before scaling.
    // The test holds for negative angles too.
    const bool quarter = rotation % 180 != 0;
    const double shownW = quarter ? h : w;
    const double shownH = quarter ? w : h;
    // An empty box would divide by zero, so its scaling step is left out.
    if (shownW > 0 && shownH > 0)
        t *= QTransform::fromScale(shown.width() / shownW, shown.height() / shownH);
    t *= QTransform::fromTranslate(shown.left(), shown.top());
    return t;
}

// Runs pageTransform() backwards, with the same crop box and rotation. An index out of range gives
// (0, 0), which a real point can give too.
QPointF PDFView::convertToPage(const QPoint& viewportPoint, int index) const {
    const auto p = page(index);
    if (!p) return {};
    const QRectF shown = documentRectInViewport(m_layout.pageRect(index));
    const QTransform t =
        pageTransform(p->boundsForBox(Platform::PDFDisplayBox::CropBox), p->rotation(), shown);
    return t.inverted().map(QPointF(viewportPoint));
}

// Fits the scale again when it is automatic, and keeps the spot at the top left corner in place.
void PDFView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

void PDFView::scrollContentsBy(int dx, int dy) {
    // relayout() moves the scroll bars itself and then repaints everything, so shifting pixels
    // here would be wasted.
    if (m_inRelayout) return;
    updateCurrentPage();
    scheduleRendering();
    // What stays in sight is moved, not painted again.
    viewport()->scroll(dx, dy);
}
