#include "PDFAndThumbnails/PDFView/PDFView.h"
#include "SmartPDF/SmartPDFPage.h"
#include "Platform/SettingsKeys.h"
#include "Platform/UserDefaults.h"
#include "ViewFixtures.h"
#include "support/PumpEvents.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <map>

using fixtures::waitForRendering;

namespace {

bool isBlue(const QColor& c) { return c.blue() > 200 && c.red() < 60 && c.green() < 60; }
bool isWhite(const QColor& c) { return c.red() > 245 && c.green() > 245 && c.blue() > 245; }

class PDFViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        view = std::make_unique<PDFView>();
        view->resize(400, 500);
        view->show();
    }

    // Letter pages; the view at scale 1, automatic scaling off.
    void showPages(int count, int mode = PDFView::SinglePageContinuous) {
        document = fixtures::squaresDocument(std::vector<QSizeF>(size_t(count), QSizeF(300, 400)));
        ASSERT_TRUE(document);
        view->setDisplayMode(mode);
        view->setAutoScales(false);
        view->setScaleFactor(1);
        view->setDocument(document);
    }

    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(view.get(), &event);
        // Smooth scrolls take their time.
        fixtures::pumpEventsUntil([] { return false; }, 250);
    }

    void click(QPoint at) {
        const QPointF global = view->viewport()->mapToGlobal(QPointF(at));
        QMouseEvent down(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &down);
        QMouseEvent up(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton,
                       Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &up);
    }

    std::unique_ptr<PDFView> view;
    std::shared_ptr<SmartPDFDocument> document;
};

}  // namespace

// Nothing is drawn on the main thread: right after the document is given, pages show white
// at their size; their renderings arrive from the event loop.
TEST_F(PDFViewTest, PagesShowWhiteUntilTheirRenderingsArrive) {
    showPages(3);
    const QRect first = view->pageRect(0);
    EXPECT_EQ(first.size(), QSize(300, 400));
    const QPoint square = fixtures::viewportPointOfPage(*view, 0, QPointF(40, 360));
    EXPECT_TRUE(isWhite(fixtures::shownColour(*view, square)));
    EXPECT_EQ(view->cache().pageCount(), 0);

    ASSERT_TRUE(waitForRendering(*view));
    EXPECT_TRUE(isBlue(fixtures::shownColour(*view, square)));
    const QRect shown = view->pageRect(0);  // the scroll bar may have come since
    EXPECT_TRUE(isWhite(fixtures::shownColour(*view, shown.center())));
    const QColor background = fixtures::shownColour(*view, QPoint(shown.left() - 4, shown.center().y()));
    EXPECT_FALSE(isWhite(background));
}

TEST_F(PDFViewTest, CurrentPageFollowsScrollingAndGoToPage) {
    showPages(10);
    std::vector<int> changes;
    QObject::connect(view.get(), &PDFView::pageChanged, [&changes](int i) { changes.push_back(i); });
    EXPECT_EQ(view->currentPageIndex(), 0);
    // Pages are 400 high, 8 apart: page 5 starts at 8 + 5 * 408.
    view->verticalScrollBar()->setValue(8 + 5 * 408);
    EXPECT_EQ(view->currentPageIndex(), 5);
    EXPECT_EQ(changes, std::vector<int>({5}));
    EXPECT_EQ(view->pageForPoint(QPoint(200, 100), false), 5);

    view->goToPage(7);
    EXPECT_EQ(view->currentPageIndex(), 7);
    EXPECT_EQ(view->pageRect(7).top(), int(PDFViewLayout::kMargin));
    EXPECT_EQ(view->currentPage(), document->pageAtIndex(7));

    // One-page mode: only the current page is laid out.
    view->setDisplayMode(PDFView::SinglePage);
    EXPECT_EQ(view->currentPageIndex(), 7);
    EXPECT_TRUE(view->pageRect(6).isNull());
    view->goToPage(2);
    EXPECT_EQ(view->currentPageIndex(), 2);
    EXPECT_FALSE(view->pageRect(2).isNull());
    EXPECT_TRUE(view->pageRect(7).isNull());

    // Two pages a row: the page asked for is current, also on the right.
    view->setDisplayMode(PDFView::TwoUpContinuous);
    view->goToPage(5);
    EXPECT_EQ(view->currentPageIndex(), 5);
    EXPECT_EQ(view->pageRect(4).top(), view->pageRect(5).top());
}

// A short last page (a small screenshot after letter pages) cannot come to the top of the
// view; going to it still makes it current, and it stays so when the document is read again.
TEST_F(PDFViewTest, ShortLastPageIsCurrentAfterGoingToIt) {
    document = fixtures::squaresDocument({QSizeF(300, 400), QSizeF(300, 400), QSizeF(60, 40)});
    ASSERT_TRUE(document);
    view->setAutoScales(false);
    view->setScaleFactor(1);
    view->setDocument(document);
    view->goToPage(2);
    EXPECT_EQ(view->verticalScrollBar()->value(), view->verticalScrollBar()->maximum());
    EXPECT_EQ(view->currentPageIndex(), 2);

    // The page replaced by another of its size, as compression and recognition do.
    auto other = fixtures::squaresDocument({QSizeF(60, 40)});
    ASSERT_TRUE(document->removePageAtIndex(2));
    ASSERT_TRUE(document->insertPage(other->pageAtIndex(0), 2));
    view->reloadDocument();
    EXPECT_EQ(view->currentPageIndex(), 2);

    // Scrolled away by the user, the middle of the view decides again.
    view->verticalScrollBar()->setValue(0);
    EXPECT_EQ(view->currentPageIndex(), 0);
}

TEST_F(PDFViewTest, KeyboardScrollsAndTurnsPages) {
    view->resize(400, 300);  // shorter than a page
    showPages(4, PDFView::SinglePage);
    QScrollBar* bar = view->verticalScrollBar();
    press(Qt::Key_Down);
    EXPECT_EQ(bar->value(), 40);
    press(Qt::Key_PageDown);
    EXPECT_EQ(view->currentPageIndex(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());
    press(Qt::Key_Space);  // at the bottom of the page: the next page, from its top
    EXPECT_EQ(view->currentPageIndex(), 1);
    EXPECT_EQ(bar->value(), 0);
    press(Qt::Key_Up);  // at its top: the page before, from its bottom
    EXPECT_EQ(view->currentPageIndex(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());
    press(Qt::Key_End);
    EXPECT_EQ(view->currentPageIndex(), 3);
    press(Qt::Key_Left);  // nothing to scroll sideways: the page before
    EXPECT_EQ(view->currentPageIndex(), 2);
    press(Qt::Key_Home);
    EXPECT_EQ(view->currentPageIndex(), 0);

    view->setDisplayMode(PDFView::SinglePageContinuous);
    press(Qt::Key_PageDown);
    press(Qt::Key_PageDown);
    EXPECT_EQ(bar->value(), 2 * (view->viewport()->height() - 40));
    press(Qt::Key_Space, Qt::ShiftModifier);
    EXPECT_EQ(bar->value(), view->viewport()->height() - 40);
}

TEST_F(PDFViewTest, AutomaticScaleFollowsTheViewsSize) {
    showPages(5);
    view->setAutoScales(true);
    // Continuous: the page's width fills the viewport but for the margins.
    for (int width : {600, 300}) {
        view->resize(width, 500);
        fixtures::drainEvents();
        EXPECT_NEAR(view->pageRect(0).width(), view->viewport()->width() - 16, 1) << width;
        EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0) << width;
    }
    // One page: the whole page fits.
    view->setDisplayMode(PDFView::SinglePage);
    view->resize(600, 300);
    fixtures::drainEvents();
    EXPECT_NEAR(view->pageRect(0).height(), view->viewport()->height() - 16, 1);
    EXPECT_EQ(view->verticalScrollBar()->maximum(), 0);

    view->zoomIn();
    EXPECT_FALSE(view->autoScales());
    const double zoomed = view->scaleFactor();
    view->resize(500, 300);
    EXPECT_EQ(view->scaleFactor(), zoomed);
    view->actualSize();
    EXPECT_EQ(view->scaleFactor(), 1);
}

// Ctrl and the wheel, and pinches, zoom around the pointer: the point of the page under it
// stays there.
TEST_F(PDFViewTest, WheelAndPinchZoomKeepThePointUnderThePointer) {
    showPages(3);
    const QPoint pointer(150, 200);
    const QPointF before = view->convertToPage(pointer, 0);
    QWheelEvent wheel(QPointF(pointer), view->viewport()->mapToGlobal(QPointF(pointer)), QPoint(),
                      QPoint(0, 240), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &wheel);
    EXPECT_NEAR(view->scaleFactor(), std::sqrt(2.0), 1e-9);
    const QPointF after = view->convertToPage(pointer, 0);
    EXPECT_NEAR(after.x(), before.x(), 1.5);
    EXPECT_NEAR(after.y(), before.y(), 1.5);

    // A touchpad pinch: its value is the change of scale since the step before.
    const QPoint fingers(250, 300);
    const QPointF under = view->convertToPage(fingers, 0);
    QNativeGestureEvent pinch(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2,
                              QPointF(fingers), QPointF(fingers),
                              view->viewport()->mapToGlobal(QPointF(fingers)), 0.5, QPointF(), 1);
    QApplication::sendEvent(view->viewport(), &pinch);
    EXPECT_NEAR(view->scaleFactor(), std::sqrt(2.0) * 1.5, 1e-9);
    const QPointF stays = view->convertToPage(fingers, 0);
    EXPECT_NEAR(stays.x(), under.x(), 1.5);
    EXPECT_NEAR(stays.y(), under.y(), 1.5);
    EXPECT_FALSE(view->autoScales());
}

// A page replaced in the document is drawn again; pages that stayed keep their renderings.
TEST_F(PDFViewTest, ReplacedPageIsRenderedAgainAndTheOthersAreNot) {
    showPages(3);
    view->resize(400, 1400);  // all three pages on show
    std::map<const Platform::PDFPage*, int> renders;
    QObject::connect(&view->renderer(), &PageRenderer::rendered,
                     [&renders](const PageRenderer::Result& r) { ++renders[r.request.page.get()]; });
    ASSERT_TRUE(waitForRendering(*view));
    ASSERT_EQ(renders.size(), 3u);
    renders.clear();

    auto other = fixtures::squaresDocument({QSizeF(300, 400)});
    const auto replacement = other->pageAtIndex(0);
    ASSERT_TRUE(document->removePageAtIndex(1));
    ASSERT_TRUE(document->insertPage(replacement, 1));
    view->reloadDocument();
    ASSERT_TRUE(waitForRendering(*view));
    EXPECT_EQ(renders.size(), 1u);
    EXPECT_EQ(renders[replacement.get()], 1);

    // A page moved keeps its rendering too.
    ASSERT_TRUE(document->exchangePage(0, 2));
    view->reloadDocument();
    ASSERT_TRUE(waitForRendering(*view));
    EXPECT_EQ(renders.size(), 1u);
}

TEST_F(PDFViewTest, CacheStaysUnderItsCapWhileScrollingALongDocument) {
    auto& settings = Platform::UserDefaults::standard();
    settings.setInteger(4, Platform::SettingsKey::QZPDFCacheMegabytes);
    showPages(80);  // 300 x 400 pixels: 480 000 bytes a page
    PageImageCache::resetPeakBytes();
    QScrollBar* bar = view->verticalScrollBar();
    int steps = 0;
    while (bar->value() < bar->maximum()) {
        bar->setValue(bar->value() + view->viewport()->height());
        ASSERT_TRUE(waitForRendering(*view));
        ++steps;
    }
    EXPECT_GT(steps, 50);
    EXPECT_LE(PageImageCache::peakBytes(), PageImageCache::capBytes());
    EXPECT_GT(PageImageCache::peakBytes(), PageImageCache::capBytes() / 2);
    // What is on show is there.
    const QPoint square = fixtures::viewportPointOfPage(*view, 79, QPointF(40, 360));
    EXPECT_TRUE(isBlue(fixtures::shownColour(*view, square)));
    settings.removeObject(Platform::SettingsKey::QZPDFCacheMegabytes);
}

// Deep zoom: a whole bitmap of the page would be too large, so the part on show comes in
// tiles over a smaller whole rendering, and the tiles land where the page shows them.
TEST_F(PDFViewTest, PartOnShowIsDrawnInTilesWhenZoomedDeep) {
    showPages(1);
    view->setScaleFactor(10);  // 3000 x 4000 pixels of the page, 12 Mpx
    view->horizontalScrollBar()->setValue(0);
    view->verticalScrollBar()->setValue(0);
    ASSERT_TRUE(waitForRendering(*view));
    const PageImageCache::Images* images = view->cache().find(document->pageAtIndex(0).get());
    ASSERT_TRUE(images);
    EXPECT_FALSE(images->tiles.empty());
    EXPECT_LT(images->fullScale, 10);
    EXPECT_LT(view->cache().bytes(), 24 << 20);
    // The square spans 200..600 pixels of the page from its top left corner.
    const QPoint corner = view->pageRect(0).topLeft();
    EXPECT_TRUE(isBlue(fixtures::shownColour(*view, corner + QPoint(300, 300))));
    EXPECT_TRUE(isWhite(fixtures::shownColour(*view, corner + QPoint(150, 300))));
    EXPECT_TRUE(isWhite(fixtures::shownColour(*view, corner + QPoint(300, 150))));

    // Back to a scale a whole bitmap serves: the tiles go.
    view->setScaleFactor(1);
    ASSERT_TRUE(waitForRendering(*view));
    images = view->cache().find(document->pageAtIndex(0).get());
    ASSERT_TRUE(images);
    EXPECT_TRUE(images->tiles.empty());
    EXPECT_EQ(images->fullScale, 1);
}

TEST_F(PDFViewTest, InternalLinksMoveTheViewWebAndMailLinksReachTheListener) {
    document = SmartPDFDocument::initWithData(fixtures::linksPdf());
    ASSERT_TRUE(document);
    view->setAutoScales(false);
    view->setScaleFactor(0.5);
    view->setDocument(document);
    ASSERT_TRUE(waitForRendering(*view));
    std::vector<QUrl> clicked;
    QObject::connect(view.get(), &PDFView::linkClicked, [&clicked](const QUrl& u) { clicked.push_back(u); });

    click(fixtures::viewportPointOfPage(*view, 0, QPointF(200, 450)));
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0], QUrl("https://example.com/quillo"));
    EXPECT_EQ(view->currentPageIndex(), 0);  // the view does not follow it
    click(fixtures::viewportPointOfPage(*view, 0, QPointF(200, 325)));
    ASSERT_EQ(clicked.size(), 2u);
    EXPECT_EQ(clicked[1], QUrl("mailto:help@example.com"));
    click(fixtures::viewportPointOfPage(*view, 0, QPointF(200, 225)));  // a file link: nothing
    EXPECT_EQ(clicked.size(), 2u);
    click(fixtures::viewportPointOfPage(*view, 0, QPointF(400, 100)));  // no link
    EXPECT_EQ(clicked.size(), 2u);

    click(fixtures::viewportPointOfPage(*view, 0, QPointF(200, 650)));
    EXPECT_EQ(view->currentPageIndex(), 2);
    EXPECT_EQ(clicked.size(), 2u);
}

// A page that cannot be drawn shows grey with a mark; the other pages are drawn as ever.
TEST_F(PDFViewTest, DamagedPageShowsGreyAndTheRestIsDrawn) {
    showPages(2);
    ASSERT_TRUE(document->insertPage(fixtures::undrawablePage(QSizeF(300, 400)), 1));
    view->reloadDocument();
    view->resize(400, 1400);
    ASSERT_TRUE(waitForRendering(*view));
    EXPECT_TRUE(view->isPageDamaged(1));
    EXPECT_FALSE(view->isPageDamaged(0));
    const QColor damaged = fixtures::shownColour(*view, view->pageRect(1).topLeft() + QPoint(10, 10));
    EXPECT_FALSE(isWhite(damaged));
    EXPECT_EQ(damaged.red(), damaged.blue());
    for (int page : {0, 2})
        EXPECT_TRUE(isBlue(fixtures::shownColour(
            *view, fixtures::viewportPointOfPage(*view, page, QPointF(40, 360)))));
}

// The text layer is drawn with the page: hidden, until the setting "debug" shows it.
TEST_F(PDFViewTest, TextLayerShowsWhenTheDebugSettingIsTurnedOn) {
    showPages(1);
    SmartFoundPage found{SmartFoundSize(QSizeF(300, 400))};
    found.items = std::vector<SmartFoundItem>{SmartFoundItem("LAYER", SmartFoundBox(100, 150, 150, 60))};
    document->page(0)->setFoundPage(found);
    view->reloadDocument();
    ASSERT_TRUE(waitForRendering(*view));
    const auto redPixels = [this] {
        const QImage shown = view->viewport()->grab().toImage();
        const QRect box = QRect(view->pageRect(0).topLeft() + QPoint(100, 150), QSize(150, 60));
        int red = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) {
                const QColor c = shown.pixelColor(x, y);
                red += c.red() > 200 && c.green() < 180 && c.blue() < 180;
            }
        return red;
    };
    EXPECT_EQ(redPixels(), 0);
    auto& settings = Platform::UserDefaults::standard();
    settings.setBool(true, Platform::SettingsKey::Debug);
    ASSERT_TRUE(waitForRendering(*view));
    EXPECT_GT(redPixels(), 50);
    settings.removeObject(Platform::SettingsKey::Debug);
}

TEST_F(PDFViewTest, ContextMenuOffersTheViewsCommands) {
    showPages(3);
    std::unique_ptr<QMenu> menu(view->contextMenu(QPoint(100, 100)));
    ASSERT_TRUE(menu);
    QAction* twoPages = menu->findChild<QAction*>("twoPages");
    ASSERT_TRUE(twoPages);
    EXPECT_FALSE(twoPages->isChecked());
    EXPECT_TRUE(menu->findChild<QAction*>("singlePageContinuous")->isChecked());
    EXPECT_FALSE(menu->findChild<QAction*>("goToPreviousPage")->isEnabled());
    twoPages->trigger();
    EXPECT_EQ(view->displayMode(), PDFView::TwoUp);
    menu->findChild<QAction*>("zoomIn")->trigger();
    EXPECT_NEAR(view->scaleFactor(), std::sqrt(2.0), 1e-9);
}

namespace {

// A window that takes drops, and remembers where they came.
class DropWindow : public QWidget {
public:
    DropWindow() { setAcceptDrops(true); }
    QPoint enteredAt{-1, -1};
    int drops = 0;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override {
        enteredAt = event->position().toPoint();
        event->setDropAction(Qt::LinkAction);
        event->accept();
    }
    void dropEvent(QDropEvent* event) override {
        ++drops;
        event->acceptProposedAction();
    }
};

}  // namespace

TEST(PDFViewDrops, DragsAndDropsGoToTheWindow) {
    QMimeData data;
    data.setText("page");
    {
        PDFView alone;  // a view that is its own window takes nothing
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(alone.viewport(), &enter);
        EXPECT_FALSE(enter.isAccepted());
    }
    DropWindow window;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(30, 20, 0, 0);
    auto* view = new PDFView;
    layout->addWidget(view);
    window.resize(300, 300);
    window.show();
    fixtures::drainEvents();
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_EQ(enter.dropAction(), Qt::LinkAction);
    EXPECT_EQ(window.enteredAt, view->viewport()->mapTo(&window, QPoint(5, 5)));
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &drop);
    EXPECT_EQ(window.drops, 1);
    EXPECT_TRUE(drop.isAccepted());
}
