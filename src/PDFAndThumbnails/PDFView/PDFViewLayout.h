#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <vector>

// Where the pages of a PDF view lie, for one display mode and scale: a pure computation over
// the pages' sizes, so that it can be tested without widgets.
//
// Coordinates are the view's logical pixels in document space (origin at the top left of the
// laid-out document). A scale of 1 shows one point as one pixel. Pages stand in rows: one page
// a row, or two side by side (the first two pages, then the next two, ...). Continuous modes
// lay out every row one below the other; the other modes lay out only the row on show, and
// the pages of other rows have no rectangle.
class PDFViewLayout {
public:
    enum DisplayMode {
        SinglePage = 0,
        SinglePageContinuous = 1,
        TwoUp = 2,
        TwoUpContinuous = 3,
    };

    // Space around the document and between rows and columns, in pixels at any scale.
    static constexpr double kMargin = 8;
    static constexpr double kGap = 8;
    static constexpr double kMinScale = 0.1;
    static constexpr double kMaxScale = 10;

    PDFViewLayout() = default;
    // `sizes`: each page's size in points as shown (turned). `row`: the row on show in the
    // modes that show one row; ignored in continuous modes. Scales are clamped to the range.
    PDFViewLayout(std::vector<QSizeF> sizes, int mode, double scale, int row = 0);

    static bool isValidMode(int mode) { return mode >= SinglePage && mode <= TwoUpContinuous; }
    static bool isContinuous(int mode) { return mode == SinglePageContinuous || mode == TwoUpContinuous; }
    static bool isTwoUp(int mode) { return mode == TwoUp || mode == TwoUpContinuous; }
    static double clampScale(double scale);

    int mode() const { return m_mode; }
    double scale() const { return m_scale; }
    int pageCount() const { return int(m_sizes.size()); }
    int rowCount() const;
    int rowOfPage(int index) const;
    int firstPageOfRow(int row) const;
    // The row shown by the one-row modes (0 in continuous modes).
    int shownRow() const { return m_row; }

    QSizeF documentSize() const { return m_documentSize; }
    // Null for pages outside the document or not on show.
    QRectF pageRect(int index) const;
    // The rectangle of a row's pages together (null when the row is not on show).
    QRectF rowRect(int row) const;
    // The page whose rectangle holds the point; with `nearest`, in the space between pages or
    // beside them, the page whose rectangle is nearest. -1 when there is none.
    int pageAt(const QPointF& point, bool nearest) const;
    // The pages whose rectangles meet `area`, in page order.
    std::vector<int> pagesIn(const QRectF& area) const;
    // The page a reader is on when `point` is the middle of what is shown: the page there; in
    // the space between pages, the last page above it (the left one of a row); before the
    // first row, the first page.
    int pageAtCentre(const QPointF& point) const;

    // The scale at which the document fits a viewport of `viewport` pixels: the widest row's
    // width in continuous modes; the whole shown row in the others.
    static double autoScale(const std::vector<QSizeF>& sizes, int mode, QSizeF viewport, int row = 0);

private:
    void layOut();

    std::vector<QSizeF> m_sizes;
    int m_mode = SinglePageContinuous;
    double m_scale = 1;
    int m_row = 0;
    std::vector<QRectF> m_rects;
    std::vector<QRectF> m_rowRects;
    QSizeF m_documentSize;
};
