/*
 * Runs a window's controller over a document manager and checks what follows from its state: the
 * manager's delegate, the enabled commands, the switch between welcome and PDF view, the byte
 * recount, the sidebar layout and clicked links. Pages come in through the manager, and the event
 * loop is then drained so that the controller has taken up the change before it is checked. A gate
 * in the fixture holds a task in the queue for as long as a test needs a busy one.
 */
#include "Common/ExtensionView.h"
#include "MainController/MainViewController.h"
#include "MainController/QueueTestSupport.h"
#include "PDFAndThumbnails/PDFView/SmartPDFView.h"
#include "Platform/SettingsKeys.h"
#include "Platform/UserDefaults.h"
#include "SmartPDF/SmartPDFDocument.h"
#include "SmartPDF/SmartPDFDocumentManager.h"
#include "support/BrowserProbe.h"
#include "support/Gate.h"
#include "support/PdfBuilder.h"
#include "support/PumpEvents.h"


#include <gtest/gtest.h>

namespace Key = Platform::SettingsKey;
using fixtures::drainEvents;

namespace {

class ControllerChainTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Removed before the controller exists, so that a test starts from the default whatever an
        // earlier run left in the settings.
        Platform::UserDefaults::standard().removeObject(Key::SidebarVisible);
        manager = std::make_shared<SmartPDFDocumentManager>();
        controller = std::make_unique<MainViewController>(manager);
        controller->resize(800, 600);
    }
    void TearDown() override {
        // Opened first: a Busy task still waiting at the gate would keep the wait on the next line
        // from returning.
        gate.open();
        controller->waitUntilAllTasksAreFinished();
        controller.reset();
        Platform::UserDefaults::standard().removeObject(Key::SidebarVisible);
        drainEvents();
    }
    void show() {
        controller->show();
        drainEvents();
    }
    void addPages(int count) {
        std::vector<std::string> texts;
        for (int i = 0; i < count; ++i) texts.push_back("page " + std::to_string(i + 1));
        manager->insertDocument(SmartPDFDocument::initWithData(fixtures::textPdf(texts)));
        drainEvents();
    }
    // Queues one task that cannot end until the gate is opened, by the test itself or by TearDown.
    void occupyQueue() {
        controller->addTask(QStringLiteral("Busy"), [this](Task&) { gate.wait(); });
    }

    std::shared_ptr<SmartPDFDocumentManager> manager;
    std::unique_ptr<MainViewController> controller;
    // The Busy task refers to this gate, so it must have ended before the fixture is destroyed;
    // TearDown sees to that.
    fixtures::Gate gate;
};

TEST_F(ControllerChainTest, ShownChainIsTheManagersDelegate) {
    // Building the controller does not make it the delegate yet; that comes with showing it.
    EXPECT_EQ(manager->delegate(), nullptr);
    show();
    EXPECT_EQ(manager->delegate(), static_cast<SmartPDFDocumentManagerDelegate*>(controller.get()));
}

// Commands over the whole document need pages and an idle queue; the others never wait.
TEST_F(ControllerChainTest, ValidationTable) {
    const QStringList guarded = {"doCopyText", "doSpeak", "doSqueeze", "doShare", "doPrint", "doOCR"};
    const QStringList free = {"", "doExportJSON", "doExportPlainText", "doAddPages",
                              "doAddFromScreenShot", "doSqueezeParam", "doToggleSidebar"};
    // Asks for both lists in the controller's present state: the guarded commands must answer as
    // told, the free ones must stay enabled, the empty name among them.
    auto check = [&](bool guardedEnabled, const char* state) {
        SCOPED_TRACE(state);
        for (const QString& action : guarded)
            EXPECT_EQ(controller->validateUserInterfaceItem(action), guardedEnabled)
                << action.toStdString();
        for (const QString& action : free)
            EXPECT_TRUE(controller->validateUserInterfaceItem(action)) << action.toStdString();
    };
    check(false, "no pages");
    addPages(1);
    check(true, "pages, idle queue");
    // The page is still there, so only the queued task can turn the guarded commands off.
    occupyQueue();
    check(false, "pages, a task queued");
    gate.open();
    controller->waitUntilAllTasksAreFinished();
    check(true, "pages, queue idle again");
}

// The welcome view stands in for the PDF view while there are no pages; the PDF view shows
// the manager's pages as they come and go.
TEST_F(ControllerChainTest, WelcomeViewWhileThereAreNoPages) {
    show();
    EXPECT_FALSE(controller->welcomeView()->isHidden());
    EXPECT_TRUE(controller->pdfView()->isHidden());
    EXPECT_EQ(controller->pdfView()->document(), manager->pdfDoc());
    addPages(2);
    EXPECT_TRUE(controller->welcomeView()->isHidden());
    EXPECT_FALSE(controller->pdfView()->isHidden());
    EXPECT_EQ(controller->pdfView()->pageCount(), 2);
    manager->deletePage(0);
    drainEvents();
    EXPECT_EQ(controller->pdfView()->pageCount(), 1);
    // The remaining page has moved up to index 0, so this second call empties the document.
    manager->deletePage(0);
    drainEvents();
    EXPECT_FALSE(controller->welcomeView()->isHidden());
    EXPECT_TRUE(controller->pdfView()->isHidden());
}

// A stale byte count is recounted when the document changes while no task is queued; while
// tasks are queued the batch's barrier does it.
TEST_F(ControllerChainTest, DocumentChangeRecountsOnlyWithAnIdleQueue) {
    show();
    // The queue is occupied before the page comes in, so the change meets a queued task and the
    // count stays stale.
    occupyQueue();
    addPages(1);
    EXPECT_TRUE(manager->needsUpdateDocumentBytes());
    gate.open();
    controller->waitUntilAllTasksAreFinished();
    // The wait has left the queue idle, so this insertion is the one that must bring the recount.
    addPages(1);
    EXPECT_FALSE(manager->needsUpdateDocumentBytes());
    EXPECT_GT(manager->documentBytes(), 0);
}

TEST_F(ControllerChainTest, HiddenSidebarLeavesTheWholeAreaToThePDF) {
    // Stored before the window is shown, so that it opens with the sidebar already hidden.
    Platform::UserDefaults::standard().setBool(false, Key::SidebarVisible);
    show();
    const QRect bounds = controller->pdfMainContainer()->rect();
    EXPECT_TRUE(controller->pdfThumbnailView()->isHidden());
    EXPECT_EQ(controller->pdfViewContainerView()->geometry(), bounds);

    controller->doToggleSidebar();
    EXPECT_FALSE(controller->pdfThumbnailView()->isHidden());
    EXPECT_EQ(controller->pdfThumbnailView()->geometry(),
              QRect(0, 0, PDFViewController::kSidebarWidth, bounds.height()));
    // The two views meet without gap or overlap: the container's left edge moves right by the
    // sidebar's width, the other three edges stay.
    EXPECT_EQ(controller->pdfViewContainerView()->geometry(),
              bounds.adjusted(PDFViewController::kSidebarWidth, 0, 0, 0));
    EXPECT_EQ(Platform::UserDefaults::standard().boolValue(Key::SidebarVisible), true);

    // The layout follows the window's size.
    controller->resize(1000, 700);
    drainEvents();
    EXPECT_EQ(controller->pdfViewContainerView()->geometry(),
              controller->pdfMainContainer()->rect().adjusted(PDFViewController::kSidebarWidth, 0, 0, 0));

    controller->doToggleSidebar();
    EXPECT_EQ(Platform::UserDefaults::standard().boolValue(Key::SidebarVisible), false);
    // Compared with the container's rect read anew, since the bounds taken at the start are from
    // before the resize.
    EXPECT_EQ(controller->pdfViewContainerView()->geometry(), controller->pdfMainContainer()->rect());
}

TEST_F(ControllerChainTest, SidebarIsShownByDefault) {
    // SetUp has removed the stored value, so this is the case with no setting at all.
    show();
    EXPECT_FALSE(controller->pdfThumbnailView()->isHidden());
}

TEST_F(ControllerChainTest, ClickedLinksOpenWithTheDesktop) {
    queuetest::ScopedLogProbe log;
    fixtures::BrowserProbe receiver;
    show();
    // Emitted by hand, so no page with a real link is needed; the receiver must then hold this one
    // URL and no other.
    emit controller->pdfView()->linkClicked(QUrl("https://quillo.example/help"));
    EXPECT_EQ(receiver.opened, QList<QUrl>{QUrl("https://quillo.example/help")});
    EXPECT_TRUE(log->contains("Manual open clicked URL from PDF"));
    EXPECT_EQ(PDFViewController::printJobTitle(), "Quillo.app");
}

}  // namespace

