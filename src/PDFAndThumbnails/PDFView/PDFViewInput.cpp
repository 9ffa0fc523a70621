/*
 * Turns keys, wheel, pinches, clicks and the context menu into scrolling, page turns, zoom and
 * link handling for the view. Keys ask scrollPastEdge for a turn to the next or previous row first
 * and fall back to scrollSmoothly, while the wheel gathers its travel beyond an edge before it
 * asks. Wheel and pinch zooming meet in zoomAt, which also holds back sharp rendering until the
 * steps stop. A click spans two events: the press stores its point and whether a link was there,
 * and the release decides whether followLink runs. Link hits depend on the page state that
 * rendering fills in.
 */
#include "PDFAndThumbnails/PDFView/PDFView.h"

#include "Kit/QZLocalize.h"
#include "Kit/VyrLog.h"

#include <QActionGroup>
#include <QApplication>
#include <QContextMenuEvent>
#include <QGestureEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPinchGesture>
#include <QScrollBar>
#include <QTimer>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// Pixels moved by one arrow key press, and also the strip of the old view that a page step keeps
// in sight.
constexpr int kLineStep = 40;
// A wheel turned this far beyond the end of a page turns to the next one (one-page modes).
constexpr int kWheelTurn = 240;

// The only schemes that followLink passes on; a link with another scheme, or with none, is
// refused.
bool isWebOrMail(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
           scheme == QLatin1String("mailto");
}

}  // namespace

// --- Scrolling -------------------------------------------------------------------------------

void PDFView::scrollSmoothly(int dx, int dy) {
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    // Presses while a scroll runs add to where it goes.
    const QPoint from(h->value(), v->value());
    // The state must be read before stop() below, which ends the running state. Example: a scroll
    // from 100 to 140 has reached 120 when Down is pressed again; the base is 140, so the new
    // target is 180 and not 160.
    const QPoint base = m_scrollAnimation->state() == QAbstractAnimation::Running ? m_scrollTarget : from;
    const QPoint target(std::clamp(base.x() + dx, h->minimum(), h->maximum()),
                        std::clamp(base.y() + dy, v->minimum(), v->maximum()));
    m_scrollAnimation->stop();
    // The target is clamped to the bars' ranges, so a press at the end of the range comes out
    // equal to the present position and starts nothing.
    if (target == from) return;
    m_scrollTarget = target;
    m_scrollAnimation->setStartValue(from);
    m_scrollAnimation->setEndValue(target);
    m_scrollAnimation->start();
}

// The one-row modes: a scroll beyond the top or bottom of the row turns to the row before or
// after. Answers whether it did.
bool PDFView::scrollPastEdge(int direction) {
    // False tells the caller to scroll instead; continuous modes reach their other rows by plain
    // scrolling.
    if (PDFViewLayout::isContinuous(m_mode) || m_pages.empty()) return false;
    QScrollBar* v = verticalScrollBar();
    const bool running = m_scrollAnimation->state() == QAbstractAnimation::Running;
    // While a scroll runs its target counts, not the present value: a second press during the last
    // scroll to the bottom already turns the row.
    const int at = running ? m_scrollTarget.y() : v->value();
    const int row = m_layout.shownRow();
    // When the row fits the viewport, maximum and minimum are equal, so each press in either
    // direction turns at once. On the last row the test fails, and the caller's scroll is clamped
    // to the end.
    if (direction > 0 && at >= v->maximum() && row + 1 < m_layout.rowCount()) {
        showRow(row + 1, false);
        return true;
    }
    if (direction < 0 && at <= v->minimum() && row > 0) {
        showRow(row - 1, true);
        return true;
    }
    return false;
}

void PDFView::keyPressEvent(QKeyEvent* event) {
    // A page step leaves 40 pixels of overlap: a viewport 600 high moves by 560. The lower bound
    // keeps the step positive in a very low viewport, where 30 - 40 would scroll the wrong way.
    const int page = std::max(kLineStep, viewport()->height() - kLineStep);
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    // With nothing to scroll sideways, Left and Right turn pages instead.
    const bool sideways = horizontalScrollBar()->maximum() > 0;
    switch (event->key()) {
        case Qt::Key_Up:
            if (!scrollPastEdge(-1)) scrollSmoothly(0, -kLineStep);
            break;
        case Qt::Key_Down:
            if (!scrollPastEdge(1)) scrollSmoothly(0, kLineStep);
            break;
        case Qt::Key_Left:
            if (sideways) scrollSmoothly(-kLineStep, 0);
            else goToPreviousPage();
            break;
        case Qt::Key_Right:
            if (sideways) scrollSmoothly(kLineStep, 0);
            else goToNextPage();
            break;
        case Qt::Key_PageUp:
            if (!scrollPastEdge(-1)) scrollSmoothly(0, -page);
            break;
        case Qt::Key_PageDown:
            if (!scrollPastEdge(1)) scrollSmoothly(0, page);
            break;
        case Qt::Key_Space:
            if (!scrollPastEdge(shift ? -1 : 1)) scrollSmoothly(0, shift ? -page : page);
            break;
        case Qt::Key_Home:
            goToFirstPage();
            break;
        case Qt::Key_End:
            goToLastPage();
            break;
        default:
            // Returns before the accept below, so the base class decides what becomes of keys not
            // handled here.
            QAbstractScrollArea::keyPressEvent(event);
            return;
    }
    event->accept();
}

void PDFView::wheelEvent(QWheelEvent* event) {
    if (event->modifiers() & Qt::ControlModifier) {
        const int delta = event->angleDelta().y();
        // Steps multiply, so equal turns forth and back cancel out. A delta of 120 gives 2^0.25,
        // about 1.19, and 480 doubles the scale. A delta of 0 is kept out because even a factor of
        // 1 would make zoomAt switch off automatic scaling.
        if (delta != 0) zoomAt(std::pow(2.0, delta / 480.0), event->position().toPoint());
        event->accept();
        return;
    }
    if (!PDFViewLayout::isContinuous(m_mode) && event->angleDelta().y() != 0) {
        QScrollBar* v = verticalScrollBar();
        const int delta = event->angleDelta().y();
        // A negative delta moves towards the end of the document, so it is tested against the
        // bottom and a positive one against the top.
        const bool atEdge = delta < 0 ? v->value() >= v->maximum() : v->value() <= v->minimum();
        if (atEdge) {
            // The sum is signed, so turning back at an edge first undoes what was gathered. Two
            // steps of -120 reach -240 and turn to the next row; one step alone does nothing.
            m_wheelPastEdge += delta;
            if (std::abs(m_wheelPastEdge) >= kWheelTurn) {
                // Starting again from 0 makes the following row need a full 240 of its own, so one
                // long spin does not race through the rows.
                m_wheelPastEdge = 0;
                scrollPastEdge(delta < 0 ? 1 : -1);
            }
            // Wheel steps at the edge are consumed even when they do not turn the row yet.
            event->accept();
            return;
        }
        // Ordinary scrolling within the row discards what was gathered, so only travel at an edge
        // counts towards a turn.
        m_wheelPastEdge = 0;
    }
    QAbstractScrollArea::wheelEvent(event);
}

// --- Zoom ------------------------------------------------------------------------------------

void PDFView::zoomAt(double factor, const QPoint& viewportPoint) {
    // Written as a negation so that NaN is refused along with zero and negative factors; a pinch
    // value of -1 or less would give such a factor.
    if (!(factor > 0) || !std::isfinite(factor)) return;
    // A zoom by hand ends automatic scaling, which would otherwise compete with the chosen scale.
    m_autoScales = false;
    // Set before the scale changes, because scheduleRendering uses its longer delay while this is
    // true.
    m_zooming = true;
    setScaleAround(m_scale * factor, viewportPoint);
    // The gesture ends when no step came for a while; then the sharp renderings are asked for.
    QTimer::singleShot(120, this, [this, scale = m_scale] {
        // Each step starts its own timer with the scale it reached, and a timer that finds another
        // scale leaves the ending to a later one. Steps to 1.2 and then 1.4 within 120 ms: the
        // first timer sees 1.4 and returns, the second ends the gesture.
        if (scale != m_scale) return;
        m_zooming = false;
        scheduleRendering();
    });
}

bool PDFView::viewportEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::NativeGesture: {
            // Touchpad pinches: the value is the change of scale since the last step.
            auto* gesture = static_cast<QNativeGestureEvent*>(event);
            if (gesture->gestureType() == Qt::ZoomNativeGesture) {
                // A reported change of 0.05 becomes the factor 1.05, anchored at the gesture's
                // position.
                zoomAt(1 + gesture->value(), gesture->position().toPoint());
                return true;
            }
            if (gesture->gestureType() == Qt::SmartZoomNativeGesture) {
                setAutoScales(true);
                return true;
            }
            break;
        }
        case QEvent::Gesture: {
            // Touch screens.
            auto* gestures = static_cast<QGestureEvent*>(event);
            if (auto* pinch = static_cast<QPinchGesture*>(gestures->gesture(Qt::PinchGesture))) {
                // A pinch also reports moves of its centre and rotation; only a change of scale
                // may zoom. The centre comes in screen coordinates and has to be mapped to the
                // viewport.
                if (pinch->changeFlags() & QPinchGesture::ScaleFactorChanged)
                    zoomAt(pinch->scaleFactor(),
                           viewport()->mapFromGlobal(pinch->centerPoint().toPoint()));
                gestures->accept(pinch);
                return true;
            }
            break;
        }
        default:
            break;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

// --- Links -----------------------------------------------------------------------------------

const Platform::MuLink* PDFView::linkAt(const QPoint& viewportPoint, int* pageIndex) const {
    // Finds the page under the point, then searches that page's links in page coordinates. The
    // result is null until the page's links have been read. The pointer refers into the page's
    // state, so it must not be kept across anything that may replace those links.
    const int index = pageForPoint(viewportPoint, false);
    if (index < 0) return nullptr;
    const PageState* state = findState(m_pages[size_t(index)].get());
    if (!state || state->links.empty()) return nullptr;
    const QPointF point = convertToPage(viewportPoint, index);
    // Where links overlap, the first in the list wins.
    for (const Platform::MuLink& link : state->links) {
        if (link.bounds.normalized().contains(point)) {
            if (pageIndex) *pageIndex = index;
            return &link;
        }
    }
    return nullptr;
}

// Links inside the document lead to their page, found by its place in the page's source: the
// document may hold pages of several sources, in another order. Web and mail links go to
// whoever listens to linkClicked; links of other kinds are not followed.
void PDFView::followLink(const Platform::MuLink& link, int pageIndex) {
    // An empty address marks a link to a page of the same source. The page index passed in must be
    // valid, as it is used unchecked to find that source.
    if (link.url.isEmpty()) {
        if (link.pageIndex < 0) return;
        const auto& source = m_pages[size_t(pageIndex)]->content().source;
        // If the target page occurs more than once, the first occurrence is taken; if it is not in
        // the document, nothing happens.
        for (int i = 0; i < pageCount(); ++i) {
            const Platform::PDFPageContent& content = m_pages[size_t(i)]->content();
            if (content.source == source && content.sourceIndex == link.pageIndex) {
                goToPage(i);
                return;
            }
        }
        return;
    }
    const QUrl url(link.url);
    if (!url.isValid() || !isWebOrMail(url)) {
        VYR_LOG_INFO(QStringLiteral("Link not followed: %1").arg(url.scheme()));
        return;
    }
    emit linkClicked(url);
}

void PDFView::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    m_pressOnLink = false;
    if (event->button() == Qt::LeftButton) {
        m_pressPoint = event->position().toPoint();
        // Only the fact is stored, not the link's pointer, which could go stale before the button
        // is released.
        m_pressOnLink = linkAt(m_pressPoint, nullptr) != nullptr;
    }
    QAbstractScrollArea::mousePressEvent(event);
}

void PDFView::mouseMoveEvent(QMouseEvent* event) {
    const bool overLink = linkAt(event->position().toPoint(), nullptr) != nullptr;
    viewport()->setCursor(overLink ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QAbstractScrollArea::mouseMoveEvent(event);
}

void PDFView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && m_pressOnLink) {
        m_pressOnLink = false;
        const QPoint at = event->position().toPoint();
        int index = -1;
        const Platform::MuLink* link = linkAt(at, &index);
        // Both points are looked up now, so equal pointers mean the same link. The press and
        // release must also lie within the drag distance, so a drag that starts and ends on one
        // wide link does not open it.
        if (link && linkAt(m_pressPoint, nullptr) == link &&
            (at - m_pressPoint).manhattanLength() <= QApplication::startDragDistance()) {
            const Platform::MuLink copy = *link;  // following it may change the view's state
            followLink(copy, index);
        }
        // A release that began on a link is consumed even if the link was not followed.
        event->accept();
        return;
    }
    QAbstractScrollArea::mouseReleaseEvent(event);
}

// --- Context menu ----------------------------------------------------------------------------

QMenu* PDFView::contextMenu(const QPoint&) {
    auto* menu = new QMenu(this);
    // The object name stays the same in every language, while the visible text is localised. The
    // receiver also bounds the connection's life: it ends when the receiver is destroyed.
    const auto add = [menu](const char* name, const char* text, auto slot, QObject* receiver) {
        QAction* action = menu->addAction(QZLocalize::localize(QString::fromUtf8(text)));
        action->setObjectName(QString::fromLatin1(name));
        QObject::connect(action, &QAction::triggered, receiver, slot);
        return action;
    };
    add("zoomIn", "Zoom In", [this] { zoomIn(); }, this)->setEnabled(canZoomIn());
    add("zoomOut", "Zoom Out", [this] { zoomOut(); }, this)->setEnabled(canZoomOut());
    add("actualSize", "Actual Size", [this] { actualSize(); }, this);
    QAction* fit = add("autoScales", "Automatically Resize", [this] { setAutoScales(!autoScales()); }, this);
    fit->setCheckable(true);
    fit->setChecked(autoScales());
    menu->addSeparator();
    // An action group is exclusive by default, so one mode at a time is checked. It belongs to the
    // menu and goes with it.
    auto* modes = new QActionGroup(menu);
    const struct {
        const char* name;
        const char* text;
        int mode;
    } modeItems[] = {
        {"singlePage", "Single Page", SinglePage},
        {"singlePageContinuous", "Single Page Continuous", SinglePageContinuous},
        {"twoPages", "Two Pages", TwoUp},
        {"twoPagesContinuous", "Two Pages Continuous", TwoUpContinuous},
    };
    for (const auto& item : modeItems) {
        QAction* action = add(item.name, item.text, [this, mode = item.mode] { setDisplayMode(mode); }, this);
        action->setCheckable(true);
        action->setChecked(m_mode == item.mode);
        modes->addAction(action);
    }
    menu->addSeparator();
    // The limits are taken by row, not page: with two pages a row, pages 0 and 1 both have no
    // previous row. Without a valid current page the row is -1, and both entries are disabled.
    const int row = m_layout.rowOfPage(m_current);
    add("goToPreviousPage", "Previous Page", [this] { goToPreviousPage(); }, this)->setEnabled(row > 0);
    add("goToNextPage", "Next Page", [this] { goToNextPage(); }, this)
        ->setEnabled(row >= 0 && row + 1 < m_layout.rowCount());
    return menu;
}

void PDFView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = contextMenu(event->pos());
    if (!menu) return;
    // exec returns only after the menu has closed, so the menu can be deleted right after it.
    menu->exec(event->globalPos());
    delete menu;
}

// --- Drag and drop ---------------------------------------------------------------------------

// Left unanswered, a drag goes on to the widgets the view lies in, up to its window; the
// window that takes it then gets its moves and its drop straight from Qt, in its own
// coordinates.
void PDFView::dragEnterEvent(QDragEnterEvent* event) { event->ignore(); }
