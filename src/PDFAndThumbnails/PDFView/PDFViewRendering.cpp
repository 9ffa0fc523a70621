#include "PDFAndThumbnails/PDFView/PDFView.h"

#include "Kit/VyrLog.h"
#include "Platform/SettingsKeys.h"
#include "Platform/UserDefaults.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QPaintEvent>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A page's whole bitmap up to this many pixels; beyond, the part on show is drawn in tiles
// over a smaller whole rendering.
constexpr double kMaxWholePixels = 8.0 * 1024 * 1024;
constexpr double kBackdropPixels = 2.0 * 1024 * 1024;
constexpr int kTile = 1024;
// Tiles this far around what is shown are drawn too, so that small moves find them ready.
constexpr int kTileMargin = 256;
// Rows beyond those on show that are drawn ahead.
constexpr int kRowsAhead = 2;
constexpr int kRowsBehind = 1;
// Sharp renderings wait this long after the last step of a zoom.
constexpr int kZoomSettleMs = 120;

const QColor kBackground(0x80, 0x80, 0x80);
const QColor kDamaged(0xc8, 0xc8, 0xc8);

double area(const QSize& size) { return double(size.width()) * size.height(); }

// A small warning triangle with an exclamation mark, centred on `centre`.
void drawWarningMark(QPainter& painter, const QPointF& centre, double side) {
    QPainterPath triangle;
    triangle.moveTo(centre.x(), centre.y() - side / 2);
    triangle.lineTo(centre.x() + side / 2, centre.y() + side / 2);
    triangle.lineTo(centre.x() - side / 2, centre.y() + side / 2);
    triangle.closeSubpath();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x60, 0x60, 0x60), 1.5));
    painter.setBrush(QColor(0xff, 0xd0, 0x40));
    painter.drawPath(triangle);
    painter.setPen(QPen(QColor(0x30, 0x30, 0x30), side / 10, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(centre.x(), centre.y() - side / 6),
                     QPointF(centre.x(), centre.y() + side / 6));
    painter.drawPoint(QPointF(centre.x(), centre.y() + side / 3.2));
    painter.restore();
}

}  // namespace

void PDFView::scheduleRendering() {
    m_renderTimer->start(m_zooming ? kZoomSettleMs : 0);
}

bool PDFView::isRendering() const {
    return m_renderTimer->isActive() || m_renderer.pendingCount() > 0;
}

PDFView::PageState& PDFView::stateOf(const std::shared_ptr<const Platform::PDFPage>& page) {
    PageState& state = m_states[page.get()];
    if (state.page.lock() != page) state = PageState{page, false, false, {}};
    return state;
}

const PDFView::PageState* PDFView::findState(const Platform::PDFPage* page) const {
    auto it = m_states.find(page);
    if (it == m_states.end() || it->second.page.lock().get() != page) return nullptr;
    return &it->second;
}

bool PDFView::isPageDamaged(int index) const {
    const auto p = page(index);
    const PageState* state = p ? findState(p.get()) : nullptr;
    return state && state->damaged;
}

// Works out what the view needs drawn now, first things first, and hands it to the renderer:
// the pages on show (the current one first, then outwards), then the rows around them.
void PDFView::requestRenderings() {
    const double ratio = devicePixelRatioOfView();
    m_renderedRatio = ratio;
    const double scale = m_scale * ratio;  // pixels of the bitmaps per point
    const QRectF visible = visibleDocumentRect();
    const std::vector<int> shown = m_layout.pagesIn(visible);
    std::vector<PageRenderer::Request> wanted;

    int firstRow = std::numeric_limits<int>::max();
    int lastRow = -1;
    for (int index : shown) {
        firstRow = std::min(firstRow, m_layout.rowOfPage(index));
        lastRow = std::max(lastRow, m_layout.rowOfPage(index));
    }

    const auto wantPage = [&](int index, bool onShow) {
        const std::shared_ptr<Platform::PDFPage>& p = m_pages[size_t(index)];
        PageState& state = stateOf(p);
        if (state.damaged) return;
        const QSizeF points = p->displaySize();
        const QSize whole = Platform::renderedPixelSize(points, scale);
        const PageImageCache::Images* images = m_cache.find(p.get());
        PageRenderer::Request request;
        request.page = p;
        request.links = !state.linksRead;
        request.devicePixelRatio = ratio;
        if (area(whole) <= kMaxWholePixels) {
            if (images && !images->full.isNull() && images->fullScale == scale) {
                if (state.linksRead) return;
            }
            request.scale = scale;
            wanted.push_back(request);
            return;
        }
        // Shown larger than a whole bitmap may be: a smaller whole one behind, and the tiles
        // of the part on show.
        const double backdrop = scale * std::sqrt(kBackdropPixels / area(whole));
        if (!images || images->full.isNull() || images->fullScale < backdrop / 2 ||
            !state.linksRead) {
            request.scale = backdrop;
            wanted.push_back(request);
        }
        if (!onShow) return;
        const QRectF rect = m_layout.pageRect(index);
        const QRectF part = visible.intersected(rect).translated(-rect.topLeft());
        const QRect pixels = QRectF(part.x() * ratio, part.y() * ratio, part.width() * ratio,
                                    part.height() * ratio)
                                 .toAlignedRect()
                                 .adjusted(-kTileMargin, -kTileMargin, kTileMargin, kTileMargin)
                                 .intersected(QRect(QPoint(0, 0), whole));
        if (pixels.isEmpty()) return;
        for (int ty = pixels.top() / kTile; ty <= pixels.bottom() / kTile; ++ty) {
            for (int tx = pixels.left() / kTile; tx <= pixels.right() / kTile; ++tx) {
                const QRect clip =
                    QRect(tx * kTile, ty * kTile, kTile, kTile).intersected(QRect(QPoint(0, 0), whole));
                const bool have = images && std::any_of(images->tiles.begin(), images->tiles.end(),
                                                        [&](const PageImageCache::Tile& t) {
                                                            return t.scale == scale && t.clip == clip;
                                                        });
                if (have) continue;
                PageRenderer::Request tile;
                tile.page = p;
                tile.scale = scale;
                tile.clip = clip;
                tile.devicePixelRatio = ratio;
                wanted.push_back(tile);
            }
        }
    };

    // The current page first, then the others on show by their distance from the middle.
    std::vector<int> order = shown;
    const QPointF middle = visible.center();
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        if ((a == m_current) != (b == m_current)) return a == m_current;
        const QPointF da = m_layout.pageRect(a).center() - middle;
        const QPointF db = m_layout.pageRect(b).center() - middle;
        return da.manhattanLength() < db.manhattanLength();
    });
    for (int index : order) wantPage(index, true);

    // The neighbours: in continuous modes the rows above and below; in the one-row modes the
    // rows before and after, which are shown at the same scale unless the scale is automatic.
    const int currentRow = m_layout.rowOfPage(std::max(m_current, 0));
    if (lastRow < 0) firstRow = lastRow = currentRow;
    if (!PDFViewLayout::isContinuous(m_mode)) firstRow = lastRow = m_layout.shownRow();
    const auto wantRow = [&](int row) {
        const int first = m_layout.firstPageOfRow(row);
        if (first < 0) return;
        const int end = PDFViewLayout::isTwoUp(m_mode) ? std::min(first + 2, pageCount()) : first + 1;
        for (int i = first; i < end; ++i) wantPage(i, false);
    };
    // Drawing ahead stops where the renderings would take more than part of the cache, so
    // that they do not push out what is on show.
    const double budget = double(PageImageCache::capBytes()) * 3 / 4;
    double bytes = 0;
    const auto rowBytes = [&](int row) {
        double sum = 0;
        const int first = m_layout.firstPageOfRow(row);
        const int end = first < 0 ? first
                                  : (PDFViewLayout::isTwoUp(m_mode) ? std::min(first + 2, pageCount())
                                                                    : first + 1);
        for (int i = std::max(first, 0); i < end; ++i)
            sum += std::min(area(Platform::renderedPixelSize(m_pages[size_t(i)]->displaySize(), scale)),
                            kMaxWholePixels) * 4;
        return sum;
    };
    for (int row = firstRow; row <= lastRow; ++row) bytes += rowBytes(row);
    for (int k = 1; k <= std::max(kRowsAhead, kRowsBehind); ++k) {
        for (int row : {lastRow + k, firstRow - k}) {
            if ((row > lastRow && k > kRowsAhead) || (row < firstRow && k > kRowsBehind)) continue;
            if (m_layout.firstPageOfRow(row) < 0) continue;
            bytes += rowBytes(row);
            if (bytes > budget) break;
            wantRow(row);
        }
        if (bytes > budget) break;
    }
    m_renderer.setWanted(std::move(wanted));

    // The cache drops pages farthest from what is shown first; pages no longer in the
    // document go at once.
    m_cache.updateDistances([&](const Platform::PDFPage* p) {
        const int index = indexForPage(p);
        if (index < 0) return -1;
        const int row = m_layout.rowOfPage(index);
        if (row < firstRow) return firstRow - row;
        if (row > lastRow) return row - lastRow;
        return 0;
    });
}

void PDFView::renderingArrived(const PageRenderer::Result& result) {
    const int index = indexForPage(result.request.page.get());
    if (index < 0) return;
    const std::shared_ptr<Platform::PDFPage>& p = m_pages[size_t(index)];
    PageState& state = stateOf(p);
    if (result.links) {
        state.links = *result.links;
        state.linksRead = true;
    }
    using Platform::PDFRenderOutcome;
    const PDFRenderOutcome outcome = result.rendering.outcome;
    if (outcome == PDFRenderOutcome::Failed || outcome == PDFRenderOutcome::Expired) {
        if (!state.damaged) {
            state.damaged = true;
            m_cache.remove(p.get());
            VYR_LOGF(VyrLogLevelWarning, "Page %d cannot be shown: %s", index + 1,
                     outcome == PDFRenderOutcome::Failed ? "rendering failed"
                                                         : "rendering stopped by its deadline");
        }
    } else if (outcome == PDFRenderOutcome::Drawn) {
        if (result.request.clip.isNull()) {
            m_cache.insertFull(p, result.request.scale, result.rendering.image);
            // Tiles of an earlier, deeper zoom would only be scaled down over it.
            if (result.request.scale == m_scale * devicePixelRatioOfView()) m_cache.removeTiles(p.get());
        } else
            m_cache.insertTile(p, result.request.scale, result.request.clip, result.rendering.image);
    }
    const QRect rect = pageRect(index);
    if (!rect.isNull()) viewport()->update(rect.adjusted(-2, -2, 4, 4));
}

void PDFView::debugSettingChanged() {
    const bool debug =
        Platform::UserDefaults::standard().boolForKey(Platform::SettingsKey::Debug);
    if (debug == m_debugSetting) return;
    m_debugSetting = debug;
    // Pages draw their text layer visibly or not by the setting: everything is drawn anew.
    m_cache.clear();
    scheduleRendering();
    viewport()->update();
}

void PDFView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const double ratio = devicePixelRatioOfView();
    if (ratio != m_renderedRatio && !m_pages.empty()) scheduleRendering();
    const QRectF visible = visibleDocumentRect();
    const QPointF origin = documentOrigin();
    // The background is filled around the pages only: at high pixel densities each pixel
    // written twice is felt.
    QRegion background = event->region();
    std::vector<std::pair<int, QRectF>> pages;
    for (int index : m_layout.pagesIn(visible)) {
        // Page edges fall on device pixels, so that sharp renderings are copied, not scaled.
        const QRectF r = m_layout.pageRect(index).translated(origin);
        const QPointF topLeft(std::round(r.x() * ratio) / ratio, std::round(r.y() * ratio) / ratio);
        const QSize pixels = Platform::renderedPixelSize(m_pages[size_t(index)]->displaySize(),
                                                         m_scale * ratio);
        const QRectF shown(topLeft, QSizeF(pixels) / ratio);
        if (!shown.intersects(event->rect())) continue;
        pages.emplace_back(index, shown);
        const QPoint inner(int(std::ceil(shown.left())), int(std::ceil(shown.top())));
        const QPoint outer(int(std::floor(shown.right())), int(std::floor(shown.bottom())));
        if (outer.x() > inner.x() && outer.y() > inner.y())
            background -= QRect(inner, QSize(outer.x() - inner.x(), outer.y() - inner.y()));
    }
    for (const QRect& rect : background) painter.fillRect(rect, kBackground);
    for (const auto& [index, shown] : pages) paintPage(painter, index, shown, m_scale * ratio);
}

void PDFView::paintPage(QPainter& painter, int index, const QRectF& rect, double deviceScale) {
    const std::shared_ptr<Platform::PDFPage>& p = m_pages[size_t(index)];
    // The shadow: strips along the right and bottom edges only, not a rectangle under the
    // page, which would be blended for nothing.
    const QColor shadow(0, 0, 0, 60);
    painter.fillRect(QRectF(rect.right(), rect.top() + 2, 1.5, rect.height()), shadow);
    painter.fillRect(QRectF(rect.left() + 1.5, rect.bottom(), rect.width(), 2), shadow);
    const PageState* state = findState(p.get());
    if (state && state->damaged) {
        painter.fillRect(rect, kDamaged);
        const double side = std::clamp(std::min(rect.width(), rect.height()) / 6, 8.0, 32.0);
        drawWarningMark(painter, rect.center(), side);
        return;
    }
    const PageImageCache::Images* images = m_cache.find(p.get());
    const bool exact = images && !images->full.isNull() && images->fullScale == deviceScale;
    if (!exact) painter.fillRect(rect, Qt::white);
    if (!images) return;
    const QSizeF points = p->displaySize();
    if (exact) {
        painter.drawImage(rect.topLeft(), images->full);
    } else if (!images->full.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(rect, images->full);
    }
    if (images->tiles.empty()) return;
    painter.save();
    painter.setClipRect(rect);
    for (const PageImageCache::Tile& tile : images->tiles) {
        // Logical pixels per pixel of the tile's whole bitmap.
        const double k = rect.width() / (points.width() * tile.scale);
        const QPointF at(rect.x() + tile.clip.x() * k, rect.y() + tile.clip.y() * k);
        if (tile.scale == deviceScale) {
            painter.drawImage(at, tile.image);
        } else {
            painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
            painter.drawImage(QRectF(at, QSizeF(tile.clip.size()) * k), tile.image);
        }
    }
    painter.restore();
}
