/*
 * Computes a rectangle for each page on show from page sizes, mode and scale, and answers
 * questions about those rectangles. The constructor repairs the sizes, settles the row and runs
 * layOut once; the queries then only read the stored page and row rectangles. Pages and rows that
 * are not laid out keep null rectangles, which the point queries skip. Row numbers and page
 * indexes convert by simple halving and doubling, and the whole layout relies on this pairing.
 * autoScale builds a temporary layout at scale 1 and solves for the scale that fits.
 */
#include "PDFAndThumbnails/PDFView/PDFViewLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Width of the two columns of a two-page row layout: the widest left and right pages.
struct Columns {
    double left = 0;
    double right = 0;
};

// Even indexes are left pages, which holds because each two-page row starts at an even index. The
// right width stays 0 when the range holds no right page, and layOut uses that to recognise a lone
// page.
Columns columnWidths(const std::vector<QSizeF>& sizes, size_t first, size_t end) {
    Columns c;
    for (size_t i = first; i < end; ++i) {
        double& side = (i % 2 == 0) ? c.left : c.right;
        side = std::max(side, sizes[i].width());
    }
    return c;
}

// Zero inside the rectangle, since both differences are then negative and give way to 0. Beside it
// only one axis counts; off a corner both do, so 3 across and 4 down give 5.
double distance(const QRectF& rect, const QPointF& point) {
    const double dx = std::max({rect.left() - point.x(), 0.0, point.x() - rect.right()});
    const double dy = std::max({rect.top() - point.y(), 0.0, point.y() - rect.bottom()});
    return std::hypot(dx, dy);
}

QSizeF usable(QSizeF size) {
    // The negated comparisons also catch NaN, which would fail a plain test for zero or less.
    if (!(size.width() > 0) || !(size.height() > 0) || !std::isfinite(size.width()) ||
        !std::isfinite(size.height()))
        return QSizeF(612, 792);  // a page without a usable size takes the room of a letter page
    return size;
}

}  // namespace

PDFViewLayout::PDFViewLayout(std::vector<QSizeF> sizes, int mode, double scale, int row)
    : m_sizes(std::move(sizes)), m_mode(isValidMode(mode) ? mode : SinglePageContinuous),
      m_scale(clampScale(scale)) {
    for (QSizeF& size : m_sizes) size = usable(size);
    // rowCount reads the sizes and the mode, so both must be set by now. The inner maximum keeps
    // the clamp's bounds in order for an empty document, where the last row would be -1.
    m_row = isContinuous(m_mode) ? 0 : std::clamp(row, 0, std::max(0, rowCount() - 1));
    layOut();
}

double PDFViewLayout::clampScale(double scale) {
    // Checked before clamping because NaN would pass through the clamp; an infinite scale also
    // becomes 1, not the largest scale.
    if (!std::isfinite(scale)) return 1;
    return std::clamp(scale, kMinScale, kMaxScale);
}

int PDFViewLayout::rowCount() const {
    const int n = pageCount();
    // Rounds up so that an odd last page gets its own row: 5 pages make 3 rows.
    return isTwoUp(m_mode) ? (n + 1) / 2 : n;
}

int PDFViewLayout::rowOfPage(int index) const {
    if (index < 0 || index >= pageCount()) return -1;
    return isTwoUp(m_mode) ? index / 2 : index;
}

int PDFViewLayout::firstPageOfRow(int row) const {
    if (row < 0 || row >= rowCount()) return -1;
    return isTwoUp(m_mode) ? row * 2 : row;
}

void PDFViewLayout::layOut() {
    const size_t n = m_sizes.size();
    // Every rectangle starts null, and only the rows laid out below are filled in.
    m_rects.assign(n, QRectF());
    m_rowRects.assign(size_t(rowCount()), QRectF());
    m_documentSize = QSizeF();
    if (n == 0) return;
    const bool twoUp = isTwoUp(m_mode);
    const bool continuous = isContinuous(m_mode);
    const int firstRow = continuous ? 0 : m_row;
    const int endRow = continuous ? rowCount() : m_row + 1;
    const size_t firstPage = size_t(firstPageOfRow(firstRow));
    // The cut at n matters for an odd page count: with 5 pages, row 2 would end at 6.
    const size_t endPage = std::min(n, size_t(endRow) * (twoUp ? 2 : 1));

    // Continuous modes share one width for every row: rows are centred in it, and in two-page
    // rows the left pages end and the right pages begin at the same line.
    double contentWidth = 0;
    Columns columns;
    if (twoUp) {
        columns = columnWidths(m_sizes, firstPage, endPage);
        columns.left *= m_scale;
        columns.right *= m_scale;
        // Both halves take the wider column's width, so the line between the pages falls in the
        // middle of the document. Scaled columns of 100 and 60 give a content width of 100 * 2 + 8
        // = 208.
        const double half = std::max(columns.left, columns.right);
        contentWidth = columns.right > 0 ? half * 2 + kGap : columns.left;
    } else {
        for (size_t i = firstPage; i < endPage; ++i)
            contentWidth = std::max(contentWidth, m_sizes[i].width() * m_scale);
    }
    const double width = contentWidth + 2 * kMargin;
    const double middle = width / 2;

    double y = kMargin;
    for (int row = firstRow; row < endRow; ++row) {
        const size_t a = size_t(firstPageOfRow(row));
        const size_t b = twoUp ? std::min(a + 2, n) : a + 1;
        double height = 0;
        // The tallest page sets the row's height, and the shorter one is centred in it below.
        for (size_t i = a; i < b; ++i) height = std::max(height, m_sizes[i].height() * m_scale);
        for (size_t i = a; i < b; ++i) {
            const QSizeF s = m_sizes[i] * m_scale;
            double x;
            if (!twoUp) {
                x = middle - s.width() / 2;
            } else if (b - a == 1 && columns.right == 0) {
                x = middle - s.width() / 2;  // a lone page in a one-row two-page layout
            } else if (i == a) {
                // The left page ends half a gap before the middle line and the right one begins
                // half a gap after it. A lone last page of a longer two-page document also comes
                // here and stays in the left column.
                x = middle - kGap / 2 - s.width();
            } else {
                x = middle + kGap / 2;
            }
            m_rects[i] = QRectF(x, y + (height - s.height()) / 2, s.width(), s.height());
            // Uniting with a null rectangle yields the other one, so the first page needs no
            // special case.
            m_rowRects[size_t(row)] = m_rowRects[size_t(row)].united(m_rects[i]);
        }
        // The gap stands only between rows; the margin follows the last. Two rows of height 100
        // start at 8 and 116, and the document is 224 high.
        y += height + (row + 1 < endRow ? kGap : 0);
    }
    m_documentSize = QSizeF(width, y + kMargin);
}

QRectF PDFViewLayout::pageRect(int index) const {
    if (index < 0 || index >= pageCount()) return {};
    return m_rects[size_t(index)];
}

QRectF PDFViewLayout::rowRect(int row) const {
    if (row < 0 || row >= rowCount()) return {};
    return m_rowRects[size_t(row)];
}

int PDFViewLayout::pageAt(const QPointF& point, bool nearest) const {
    int best = -1;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (int i = 0; i < pageCount(); ++i) {
        const QRectF& rect = m_rects[size_t(i)];
        // A page not on show would otherwise count as a rectangle at the origin and could win as
        // the nearest.
        if (rect.isNull()) continue;
        if (rect.contains(point)) return i;
        const double d = distance(rect, point);
        // The strict comparison keeps the lower index when two pages are equally far.
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return nearest ? best : -1;
}

std::vector<int> PDFViewLayout::pagesIn(const QRectF& area) const {
    std::vector<int> pages;
    // Rows stand in order from top to bottom: the first row that reaches the area is found by
    // halving, so that a long document costs little per scroll step.
    const auto first = std::partition_point(m_rowRects.begin(), m_rowRects.end(),
                                            [&area](const QRectF& r) {
                                                return r.isNull() || r.bottom() < area.top();
                                            });
    for (auto row = first; row != m_rowRects.end(); ++row) {
        if (row->isNull()) continue;
        // Rows further on lie lower still, so the search can stop here.
        if (row->top() > area.bottom()) break;
        const int a = firstPageOfRow(int(row - m_rowRects.begin()));
        const int b = isTwoUp(m_mode) ? std::min(a + 2, pageCount()) : a + 1;
        // A row's rectangle spans both pages, so each page is still tested by itself.
        for (int i = a; i < b; ++i)
            if (m_rects[size_t(i)].intersects(area)) pages.push_back(i);
    }
    return pages;
}

int PDFViewLayout::pageAtCentre(const QPointF& point) const {
    if (pageCount() == 0) return -1;
    const int hit = pageAt(point, false);
    if (hit >= 0) return hit;
    int above = -1;
    for (int row = 0; row < rowCount(); ++row) {
        const QRectF& r = m_rowRects[size_t(row)];
        if (r.isNull()) continue;
        // Ends with the last row whose top is at or above the point, so a point beside a page,
        // level with it, gives that row's left page.
        if (r.top() <= point.y()) above = firstPageOfRow(row);
        else break;
    }
    if (above >= 0) return above;
    return pageAt(point, true);
}

double PDFViewLayout::autoScale(const std::vector<QSizeF>& sizes, int mode, QSizeF viewport,
                                int row) {
    if (sizes.empty()) return 1;
    if (!isValidMode(mode)) mode = SinglePageContinuous;
    std::vector<QSizeF> fixed = sizes;
    for (QSizeF& size : fixed) size = usable(size);
    // The layout at scale 1 gives the width and height of what must fit; margins and gaps
    // keep their size at every scale.
    const PDFViewLayout unit(fixed, mode, 1, row);
    const bool twoUp = isTwoUp(mode);
    const QSizeF doc = unit.documentSize();
    const int n = unit.pageCount();
    // Must agree with layOut, which adds the column gap only when a right page is laid out: in
    // continuous mode from two pages on, otherwise when the shown row has a second page.
    const bool gap = twoUp && (isContinuous(mode) ? n > 1 : unit.firstPageOfRow(unit.shownRow()) + 1 < n);
    const double fixedWidth = 2 * kMargin + (gap ? kGap : 0);
    const double scaledWidth = doc.width() - fixedWidth;
    // Only the pages' share of the width grows with the scale. A page 600 wide gives a document of
    // 616, of which 16 is margin; a viewport of 1216 then yields 1200 / 600 = 2.
    double scale = (viewport.width() - fixedWidth) / scaledWidth;
    if (!isContinuous(mode)) {
        const double scaledHeight = doc.height() - 2 * kMargin;
        // The smaller scale wins, so the whole row fits both ways.
        scale = std::min(scale, (viewport.height() - 2 * kMargin) / scaledHeight);
    }
    // A viewport narrower than the margins gives a negative scale, which the clamp raises to the
    // minimum.
    return clampScale(scale);
}
