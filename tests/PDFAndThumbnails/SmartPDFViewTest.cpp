/*
 * Exercises the PDF view alone and inside a document window: its display settings, kept in the
 * shared user defaults, and its context menu, whose page commands change the document that the
 * view then follows. Restoring settings and updating the view rely on the event loop, so the tests
 * drain events before they look at results. A view outside a document window has no document
 * manager, and its page commands do nothing.
 */
#include "MainWindow/DocumentFixture.h"

#include "MainWindow/MainWindowController.h"
#include "MainWindow/Window.h"
#include "PDFAndThumbnails/PDFView/SmartPDFView.h"
#include "Platform/SettingsKeys.h"
#include "Platform/UserDefaults.h"
#include "SmartPDF/SmartPDFPage.h"

#include <QAction>
#include <QMenu>

namespace Key = Platform::SettingsKey;

namespace {

class SmartPDFViewTest : public DocumentFixture {
protected:
    void SetUp() override {
        DocumentFixture::SetUp();
        clearSettings();
    }
    // Clearing comes after the base teardown, so that a setting written while it runs does not
    // reach the next test.
    void TearDown() override {
        DocumentFixture::TearDown();
        clearSettings();
    }
    static void clearSettings() {
        auto& defaults = Platform::UserDefaults::standard();
        defaults.removeObject(Key::QZPDFDisplayMode);
        defaults.removeObject(Key::QZPDFAutoScales);
    }
    // An empty optional means that nothing is stored, which differs from a stored 0 or false.
    static std::optional<QVariant> stored(const char* key) {
        return Platform::UserDefaults::standard().object(key);
    }
    // A shown document window with pages of these texts, and its PDF view.
    SmartPDFView* viewOf(const std::vector<std::string>& texts) {
        // The counter gives each document opened in a test its own file name, doc1.pdf, then
        // doc2.pdf.
        document = open(writePdf(QString("doc%1.pdf").arg(++opened), texts));
        Window* window = document->windowControllers().front()->window();
        window->resize(700, 900);
        // Lets the resize take effect before a test asks for page rectangles.
        fixtures::drainEvents();
        return window->content()->pdfView();
    }
    static QStringList texts(QMenu* menu) {
        QStringList items;
        for (QAction* action : menu->actions()) items << (action->isSeparator() ? "-" : action->text());
        return items;
    }

    SmartDocument* document = nullptr;
    int opened = 0;
};

TEST_F(SmartPDFViewTest, AFreshInstallationShowsContinuousPagesScaledToFit) {
    SmartPDFView view;
    EXPECT_FALSE(view.didInit());
    fixtures::drainEvents();
    EXPECT_TRUE(view.didInit());
    EXPECT_EQ(view.displayMode(), 1);
    EXPECT_TRUE(view.autoScales());
    // Tests for absence, not for the value: even a stored false would fail here.
    EXPECT_FALSE(stored(Key::QZPDFDisplayMode)) << "restoring writes nothing";
    EXPECT_FALSE(stored(Key::QZPDFAutoScales));
}

// Values set while the view is being built are dropped; the stored ones come; later changes
// are kept for the next window.
TEST_F(SmartPDFViewTest, DisplaySettingsAreRestoredOnceAndWrittenAfterwards) {
    auto& defaults = Platform::UserDefaults::standard();
    defaults.setInteger(2, Key::QZPDFDisplayMode);
    defaults.setBool(false, Key::QZPDFAutoScales);
    SmartPDFView view;
    // No events have run since construction, so the view is not initialised yet: 3 and true
    // neither reach the defaults nor outlast the restoring, which brings 2 and false.
    view.setDisplayMode(3);
    view.setAutoScales(true);
    EXPECT_EQ(stored(Key::QZPDFDisplayMode)->toInt(), 2);
    EXPECT_EQ(stored(Key::QZPDFAutoScales)->toBool(), false);
    fixtures::drainEvents();
    EXPECT_EQ(view.displayMode(), 2);
    EXPECT_FALSE(view.autoScales());

    view.setDisplayMode(0);
    view.setAutoScales(true);
    EXPECT_EQ(view.displayMode(), 0);
    // Read without draining events first: once the settings are restored, a setter writes at once.
    EXPECT_EQ(stored(Key::QZPDFDisplayMode)->toInt(), 0);
    EXPECT_EQ(stored(Key::QZPDFAutoScales)->toBool(), true);

    SmartPDFView next;
    fixtures::drainEvents();
    EXPECT_EQ(next.displayMode(), 0) << "another window starts as the user left the last";
}

// A right click beside the pages still finds the nearest page; the page commands act on it.
TEST_F(SmartPDFViewTest, ContextMenuCommandsActOnTheNearestPage) {
    SmartPDFView* view = viewOf({"Alpha", "Beta", "Gamma"});
    ASSERT_EQ(view->pageCount(), 3);
    const QRect second = view->pageRect(1);
    ASSERT_FALSE(second.isNull());
    // Three pixels left of the second page at mid height: off every page, yet nearest to that one.
    const QPoint beside(second.left() - 3, second.center().y());
    ASSERT_LT(view->pageForPoint(beside, false), 0) << "the point must lie off the pages";

    std::unique_ptr<QMenu> menu(view->contextMenu(beside));
    ASSERT_TRUE(menu);
    // Opening the menu records the page, and the commands triggered later act on this index.
    EXPECT_EQ(view->lastPageIndex(), 1);
    // The actions are triggered by position below, so their order is pinned here; entries after
    // the separator are left open.
    EXPECT_EQ(texts(menu.get()).mid(0, 4), (QStringList{"Rotate Left", "Rotate Right", "Delete Page", "-"}));

    menu->actions().at(1)->trigger();  // Rotate Right
    fixtures::drainEvents();
    // The page is fetched from the manager again after each command, since a rotation may put a
    // new page object in its place.
    EXPECT_EQ(document->manager()->page(1)->rotation(), 90);
    menu->actions().at(0)->trigger();  // Rotate Left
    fixtures::drainEvents();
    EXPECT_EQ(document->manager()->page(1)->rotation(), 0);

    menu->actions().at(2)->trigger();  // Delete Page
    fixtures::drainEvents();
    EXPECT_EQ(pageTexts(document), (QStringList{"Alpha", "Gamma"}));
    EXPECT_EQ(view->pageCount(), 2) << "the view follows the document";
    document->undo();
    fixtures::drainEvents();
    EXPECT_EQ(pageTexts(document), (QStringList{"Alpha", "Beta", "Gamma"}));
}

// Without a page the menu stays as the view gives it and the last page found is kept; outside
// a document window there is no page to act on.
TEST_F(SmartPDFViewTest, WithoutAPageTheMenuStaysAsItIs) {
    SmartPDFView* view = viewOf({"Alpha", "Beta"});
    // The menu is destroyed at once; it is opened only to make 1 the last page found.
    std::unique_ptr<QMenu>(view->contextMenu(view->pageRect(1).center()));
    ASSERT_EQ(view->lastPageIndex(), 1);
    document->manager()->deletePage(0);
    // Index 0 again, because the second page moved up when the first was deleted.
    document->manager()->deletePage(0);
    fixtures::drainEvents();
    ASSERT_EQ(view->pageCount(), 0);
    std::unique_ptr<QMenu> menu(view->contextMenu(QPoint(10, 10)));
    // The kept index now points past the end of an empty document, so it does not prove that such
    // a page exists.
    EXPECT_EQ(view->lastPageIndex(), 1);
    // The view may give no menu at all here; only one that exists must lack the page commands.
    if (menu) {
        EXPECT_FALSE(texts(menu.get()).contains("Delete Page"));
    }

    SmartPDFView loose;
    loose.resize(400, 500);
    loose.setDocument(SmartPDFDocument::initWithData(fixtures::textPdf({"One"})));
    fixtures::drainEvents();
    std::unique_ptr<QMenu> looseMenu(loose.contextMenu(loose.pageRect(0).center()));
    // The point lies on a page, but without a document manager the page is not recorded.
    EXPECT_EQ(loose.lastPageIndex(), SmartPDFNotFound);
    EXPECT_EQ(loose.documentManager(), nullptr);
    if (looseMenu) {
        EXPECT_FALSE(texts(looseMenu.get()).contains("Delete Page"));
    }
    loose.doPDFPageRemove();  // nothing to act on: nothing happens
}

}  // namespace
