#pragma once

#include "PDFAndThumbnails/PDFView/PDFViewLayout.h"
#include "PDFAndThumbnails/Rendering/PageImageCache.h"
#include "PDFAndThumbnails/Rendering/PageRenderer.h"
#include "Platform/PDFDocument.h"

#include <QAbstractScrollArea>
#include <QTransform>
#include <QUrl>

#include <memory>
#include <unordered_map>
#include <vector>

class QMenu;
class QTimer;
class QVariantAnimation;

// The view that shows a PDF document's pages: four display modes, automatic or chosen scale,
// zoom, keyboard and wheel scrolling, links and a context menu. It knows the document and its
// pages only, nothing of who changes them.
//
// Pages show their crop box at their rotation, drawn on the rendering threads at the screen's
// pixel density: the pages on show first, then their neighbours. Until a page's rendering
// arrives it shows white at its size; while the scale changes, the renderings at hand are
// stretched until sharp ones come. A page that cannot be drawn shows grey with a warning mark.
//
// Main thread only.
class PDFView : public QAbstractScrollArea {
    Q_OBJECT
public:
    // The display modes as the settings store them.
    enum DisplayMode {
        SinglePage = PDFViewLayout::SinglePage,
        SinglePageContinuous = PDFViewLayout::SinglePageContinuous,
        TwoUp = PDFViewLayout::TwoUp,
        TwoUpContinuous = PDFViewLayout::TwoUpContinuous,
    };

    explicit PDFView(QWidget* parent = nullptr);
    ~PDFView() override;

    // Shows a document (none for an empty view) from its first page.
    void setDocument(std::shared_ptr<Platform::PDFDocument> document);
    const std::shared_ptr<Platform::PDFDocument>& document() const { return m_document; }
    // Reads the document's page list again after pages were added, removed, moved or replaced:
    // pages whose object is still there keep their renderings, and the view stays on the page
    // it showed when that page is still there.
    void reloadDocument();

    int displayMode() const { return m_mode; }
    // 0 single page, 1 single page continuous, 2 two pages, 3 two pages continuous; other
    // values are ignored.
    virtual void setDisplayMode(int mode);
    bool autoScales() const { return m_autoScales; }
    // On: the scale follows the view's size (fit width in continuous modes, the whole page in
    // the others).
    virtual void setAutoScales(bool autoScales);
    double scaleFactor() const { return m_scale; }
    // Turns automatic scaling off; the middle of the view stays where it is.
    void setScaleFactor(double scale);

public slots:
    void zoomIn();
    void zoomOut();
    void actualSize();
    void goToPreviousPage();
    void goToNextPage();
    void goToFirstPage();
    void goToLastPage();

public:
    bool canZoomIn() const;
    bool canZoomOut() const;

    int pageCount() const { return int(m_pages.size()); }
    std::shared_ptr<Platform::PDFPage> page(int index) const;
    // The page the reader is on (see PDFViewLayout::pageAtCentre); none without pages.
    std::shared_ptr<Platform::PDFPage> currentPage() const;
    int currentPageIndex() const { return m_current; }
    // Shows the page from its top.
    void goToPage(int index);
    // The page at a point of the viewport; with `nearest`, the nearest page when the point
    // lies beside or between pages. -1 when there is none.
    int pageForPoint(const QPoint& viewportPoint, bool nearest) const;
    // -1 for a page that is not in the view's document.
    int indexForPage(const Platform::PDFPage* page) const;
    // Where a page is shown, in viewport coordinates; null for a page not on show (other pages
    // of the one-page modes).
    QRect pageRect(int index) const;
    // The page's point in page space (PDF space, y upwards) at a viewport point.
    QPointF convertToPage(const QPoint& viewportPoint, int index) const;

    // The view's renderer and cache: for tests and benchmarks.
    PageRenderer& renderer() { return m_renderer; }
    PageImageCache& cache() { return m_cache; }
    // Whether renderings are still wanted for what the view shows.
    bool isRendering() const;
    // Whether the page's rendering failed or was stopped by the engine's deadline.
    bool isPageDamaged(int index) const;

signals:
    // The current page changed (its index).
    void pageChanged(int index);
    void documentChanged();
    void scaleChanged(double scale);
    void displayModeChanged(int mode);
    // A web or mail link of a page was clicked. The view never opens it itself.
    void linkClicked(const QUrl& url);

public:
    // The menu for a right click at a viewport point: the view's own commands (zoom, display
    // modes, page turning). A subclass may add to it. The caller shows and then deletes it;
    // none shows nothing.
    virtual QMenu* contextMenu(const QPoint& viewportPos);

    // Page space and the view: the transform from a box of a page (PDF space, y upwards) at
    // a rotation into the rectangle where it is shown.
    static QTransform pageTransform(const QRectF& box, int rotation, const QRectF& shown);

protected:
    // Drags and drops go to the window the view is in: the view answers none itself.
    void dragEnterEvent(QDragEnterEvent* event) override;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    struct PageState {
        std::weak_ptr<const Platform::PDFPage> page;
        bool damaged = false;
        bool linksRead = false;
        std::vector<Platform::MuLink> links;
    };
    // Where in the document the view stands, kept across a new layout: a page and the
    // fraction of its rectangle at a viewport point.
    struct Anchor {
        int page = -1;
        QPointF fraction;
        QPoint viewportPoint;
    };

    // Layout and scrolling (PDFView.cpp).
    std::vector<QSizeF> pageSizes() const;
    void relayout(const Anchor& anchor);
    void relayout();
    Anchor anchorAt(const QPoint& viewportPoint) const;
    void applyAnchor(const Anchor& anchor);
    void updateScrollBars();
    QPointF documentOrigin() const;
    QRectF documentRectInViewport(const QRectF& rect) const;
    QRectF visibleDocumentRect() const;
    void updateCurrentPage();
    // Makes the page current when it is in sight.
    void keepCurrent(int index);
    void showRow(int row, bool fromBottom);
    void setScaleAround(double scale, const QPoint& viewportPoint);
    void applyAutoScale();
    double devicePixelRatioOfView() const;

    // Rendering (PDFViewRendering.cpp).
    void scheduleRendering();
    void requestRenderings();
    void renderingArrived(const PageRenderer::Result& result);
    PageState& stateOf(const std::shared_ptr<const Platform::PDFPage>& page);
    const PageState* findState(const Platform::PDFPage* page) const;
    void paintPage(QPainter& painter, int index, const QRectF& rect, double deviceScale);
    void debugSettingChanged();

    // Input (PDFViewInput.cpp).
    void scrollSmoothly(int dx, int dy);
    bool scrollPastEdge(int direction);
    const Platform::MuLink* linkAt(const QPoint& viewportPoint, int* pageIndex) const;
    void followLink(const Platform::MuLink& link, int pageIndex);
    void zoomAt(double factor, const QPoint& viewportPoint);

    std::shared_ptr<Platform::PDFDocument> m_document;
    std::vector<std::shared_ptr<Platform::PDFPage>> m_pages;
    std::unordered_map<const Platform::PDFPage*, int> m_indexOf;
    PDFViewLayout m_layout;
    int m_mode = SinglePageContinuous;
    bool m_autoScales = true;
    double m_scale = 1;
    int m_current = -1;
    bool m_inRelayout = false;

    PageRenderer m_renderer;
    PageImageCache m_cache;
    std::unordered_map<const Platform::PDFPage*, PageState> m_states;
    QTimer* m_renderTimer = nullptr;
    bool m_zooming = false;  // a zoom gesture runs: sharp renderings wait for its end
    int m_wheelPastEdge = 0;
    double m_renderedRatio = 0;  // the pixel density the last requests were made for
    bool m_debugSetting = false;
    std::uint64_t m_debugObserver = 0;

    QVariantAnimation* m_scrollAnimation = nullptr;
    QPoint m_scrollTarget;
    QPoint m_pressPoint;
    bool m_pressOnLink = false;
};
