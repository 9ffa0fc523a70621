/*
 * Checks where the delegate sends what reaches it: opened files and links, scans, clipboard
 * content, menu commands and notification clicks. Calls into the document windows are only noted
 * here, so routing is judged from `imports`, `added` and the documents the controller holds. Tests
 * that rely on the last active document run applicationWillFinishLaunching first, which sets up
 * the observer of the active window. Tests that invoke commands by name make the delegate the
 * target of ApplicationActions and clear it again before the delegate is destroyed.
 */
#include "App/AppDelegateFixture.h"
#include "Common/AlertAnswerer.h"
#include "Common/ApplicationActions.h"
#include "Kit/Scan/VyrScanWindowController.h"
#include "MainController/MainViewController.h"
#include "Platform/UserDefaults.h"
#include "SmartPDF/SmartPDFDocument.h"
#include "SmartPDF/SmartPDFDocumentManager.h"
#include "Preferences/PreferencesTabs.h"
#include "support/BrowserProbe.h"
#include "support/FakeScanner.h"
#include "support/ImageFiles.h"
#include "support/MailFixtures.h"
#include "support/PdfBuilder.h"

#include <QAction>
#include <QMenu>
#include <QMimeData>

#include <gtest/gtest.h>

using fixtures::AppDelegateFixture;

namespace {

// The default size serves the tests where just the presence of an image matters; a test that has
// to recognise its image passes a size.
QByteArray png(int width = 40, int height = 30) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return fixtures::qtEncoded(image, "png");
}

class AppDelegateTest : public AppDelegateFixture {};

}  // namespace

TEST_F(AppDelegateTest, LaunchRegistersTheSettingsAndOpensOneUntitledDocument) {
    // Read before the launch call, so the setting has to be there as soon as SetUp is done.
    EXPECT_TRUE(Platform::UserDefaults::standard().boolForKey("SidebarVisible"));
    delegate->applicationWillFinishLaunching();
    ASSERT_EQ(documents->documents().size(), 1u);
    EXPECT_EQ(documents->documents()[0]->displayName(), "Untitled");
    EXPECT_TRUE(windowOf(documents->documents()[0])->isVisible());
    EXPECT_TRUE(log.contains("Did launch Quillo"));
    EXPECT_TRUE(delegate->applicationShouldOpenUntitledFile());
}

TEST_F(AppDelegateTest, OpenedFilesAndAddressesAreRoutedEachToItsDocument) {
    const QUrl first = QUrl::fromLocalFile(file("first.png", png()));
    const QUrl second = QUrl::fromLocalFile(file("second.jpg", fixtures::qtEncoded(QImage(8, 8, QImage::Format_RGB32), "jpg")));
    const QUrl pdf = QUrl::fromLocalFile(file("three.pdf", fixtures::textPdf({"one", "two", "three"})));
    const QUrl mail = QUrl::fromLocalFile(file("note.eml", fixtures::mail::plainMessage()));
    const QUrl web("https://example.org/page.html");
    delegate->applicationWillFinishLaunching();
    // The PDF stands between the two images, so the imports noted below also show that it is left
    // out while the others keep their order: first, second, mail, web.
    delegate->openURLs({first, pdf, second, mail, web});

    // The untitled document of the launch, one for each image, the mail and the web page, and
    // the PDF as itself.
    ASSERT_EQ(documents->documents().size(), 6u);
    ASSERT_EQ(delegate->imports.size(), 4);
    const QList<QUrl> expected{first, second, mail, web};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(delegate->imports[i].url, expected[i]);
        // An imported file doesn't become the document's own file, so the path stays empty. The
        // page count is 0 because the import was noted and not carried out.
        EXPECT_TRUE(delegate->imports[i].document->filePath().isEmpty());
        EXPECT_EQ(delegate->imports[i].document->manager()->pdfDoc()->pageCount(), 0);
    }
    // Four different pointers show that no two imports share a document, which the count of 6
    // alone would not prove.
    std::set<SmartDocument*> distinct;
    for (const auto& import : delegate->imports) distinct.insert(import.document);
    EXPECT_EQ(distinct.size(), 4u);
    // The PDF is found by its own path and has the three pages written above, so it was opened as
    // a document and not imported into one.
    SmartDocument* opened = documents->documentForFile(pdf.toLocalFile());
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->manager()->pdfDoc()->pageCount(), 3);
}

TEST_F(AppDelegateTest, SupportLinkReachesTheSupportHandlerAndOpensNoDocument) {
    // Both addresses of the scheme reach the handler, whatever follows the scheme. Nothing was
    // launched, so a single document in the list would have come from these links.
    delegate->openURLs({QUrl("quillo://support?threadId=42"), QUrl("quillo://elsewhere")});
    ASSERT_EQ(delegate->supportURLs.size(), 2);
    EXPECT_EQ(delegate->supportURLs[0], QUrl("quillo://support?threadId=42"));
    EXPECT_TRUE(documents->documents().empty());
    EXPECT_TRUE(delegate->imports.isEmpty());
}

TEST_F(AppDelegateTest, AFileThatIsNoDocumentOpensNothing) {
    // Made before openURLs, so that it is in place when the message comes up.
    fixtures::AlertAnswerer answerer("OK");
    delegate->openURLs({QUrl::fromLocalFile(file("notes.txt", "just text\n"))});
    EXPECT_TRUE(documents->documents().empty());
    EXPECT_TRUE(delegate->imports.isEmpty());
    ASSERT_EQ(answerer.seen().size(), 1);  // the document layer's own message
}

// Takes the three choices in turn: the active document, the one active last, and a new one. Each
// scan adds one entry to `added`, so entries 0, 1 and 2 belong to the three steps.
TEST_F(AppDelegateTest, ScannedImageGoesToTheCurrentTheLastActiveOrANewDocument) {
    delegate->applicationWillFinishLaunching();  // the observer of the active window
    SmartDocument* a = documents->documents().at(0);
    SmartDocument* b = documents->openUntitledDocument();
    const QByteArray page = png(60, 80);

    activate(windowOf(a));
    delegate->handleScanData(page);
    ASSERT_EQ(delegate->added.size(), 1);
    EXPECT_EQ(delegate->added[0].document, a);
    EXPECT_EQ(delegate->added[0].pixels, QSize(60, 80));

    // b was active last; now the scanner window is in front.
    activate(windowOf(b));
    // The fake takes the place of a device for the scanner window opened next.
    delegate->setScanner(std::make_shared<fixtures::FakeScanner>());
    delegate->doOpenScanner();
    // The scanner window belongs to no document, so making it active has to leave b as the last
    // active one.
    activate(delegate->scannerWindowController()->window());
    EXPECT_EQ(delegate->lastActiveDocument(), b);
    delegate->handleScanData(page);
    // With no second entry, value(1) gives an empty one whose document is null, so the comparison
    // fails instead of reading past the end.
    EXPECT_EQ(delegate->added.value(1).document, b);

    // With neither left, a new document takes it.
    documents->closeDocument(b);
    documents->closeDocument(a);
    // The last active document may be cleared only once events run. A scan handed over before that
    // could still be meant for a document that is closing.
    fixtures::pumpEventsUntil([&] { return delegate->lastActiveDocument() == nullptr; });
    delegate->handleScanData(page);
    ASSERT_EQ(documents->documents().size(), 1u);
    EXPECT_EQ(delegate->added.value(2).document, documents->documents()[0]);
}

TEST_F(AppDelegateTest, ScanDataThatIsNoImageAddsNothingAndOpensNothing) {
    // Bytes that are no image and an array of length 0 both have to be dropped before any document
    // is made for them.
    delegate->handleScanData(QByteArray("%PDF-1.4 not an image"));
    delegate->handleScanData(QByteArray());
    EXPECT_TRUE(delegate->added.isEmpty());
    EXPECT_TRUE(documents->documents().empty());
}

TEST_F(AppDelegateTest, ScanOffTheMainThreadWarnsAndGoesOn) {
    SmartDocument* document = documents->openUntitledDocument();
    activate(windowOf(document));
    // The main thread is blocked in join() and pumps no events, so the entry in `added` was made
    // on the calling thread itself. After the join no other thread touches the list or the log
    // lines read below.
    std::thread([this] { delegate->handleScanData(png()); }).join();
    EXPECT_TRUE(log.contains("Code running outside of main thread."));
    EXPECT_EQ(delegate->added.size(), 1);
}

TEST_F(AppDelegateTest, ReopenRaisesTheLastActiveDocumentsWindowOrOpensANewOne) {
    delegate->applicationWillFinishLaunching();
    SmartDocument* first = documents->documents().at(0);
    SmartDocument* second = documents->openUntitledDocument();
    activate(windowOf(first));
    // Hidden but not closed: the document is still open, and the reopen has to show its window
    // again without adding a third document.
    windowOf(first)->hide();
    // Other windows being visible changes nothing.
    EXPECT_FALSE(delegate->applicationShouldHandleReopen(true));
    EXPECT_TRUE(windowOf(first)->isVisible());
    EXPECT_EQ(documents->documents().size(), 2u);

    documents->closeDocument(first);
    documents->closeDocument(second);
    // A new document is opened only when no last active one is left, so the test waits for that
    // before the reopen.
    fixtures::pumpEventsUntil([&] { return delegate->lastActiveDocument() == nullptr; });
    // The answer is false here too, although this time the delegate opens a document itself.
    EXPECT_FALSE(delegate->applicationShouldHandleReopen(false));
    ASSERT_EQ(documents->documents().size(), 1u);
    EXPECT_TRUE(windowOf(documents->documents()[0])->isVisible());
}

TEST_F(AppDelegateTest, ImportHandsTheClipboardContentToANewDocument) {
    delegate->applicationWillFinishLaunching();
    QMimeData content;
    content.setData("image/png", png());
    delegate->openService(&content);
    // One from the launch and one for the content: the untitled document already open is not used
    // for it.
    EXPECT_EQ(documents->documents().size(), 2u);
}

TEST_F(AppDelegateTest, ImportOfNothingUsableIsToldInTheNewDocumentsStatusRow) {
    delegate->applicationWillFinishLaunching();
    QMimeData content;
    content.setText("just some words");
    delegate->openService(&content);
    ASSERT_EQ(documents->documents().size(), 2u);
    // The content's own document is the second one; index 0 is the launch's.
    MainViewController* window = documents->documents()[1]->viewController();
    ASSERT_NE(window, nullptr);
    // The message may arrive through the event loop, so the test waits for some text first and
    // compares it afterwards.
    EXPECT_TRUE(fixtures::pumpEventsUntil([&] { return !window->statusMessage().isEmpty(); }));
    EXPECT_EQ(window->statusMessage(), "The content could not be added: nothing in it can be added");
}

TEST_F(AppDelegateTest, ThePreferencesWindowIsMadeOnceAndOpensAtItsTab) {
    // Commands are looked up by name on the target, so it has to be set before the first invoke.
    ApplicationActions::setTarget(delegate.get());
    EXPECT_TRUE(ApplicationActions::invoke("doOpenPreferences"));
    PreferencesTabs& window = PreferencesTabs::shared();
    fixtures::drainEvents();
    EXPECT_TRUE(window.isVisible());
    // Moves to a different tab first. Otherwise the check of the OCR tab could pass just because
    // that tab was already selected.
    window.setSelectedTabIndex(window.tabIndexSqueeze());
    EXPECT_TRUE(ApplicationActions::invoke("doOpenPreferencesOCR"));
    EXPECT_EQ(&PreferencesTabs::shared(), &window);
    EXPECT_EQ(window.selectedTabIndex(), window.tabIndexOCR());
    EXPECT_EQ(window.windowTitle(), "Text Recognition");
    // The window and the target are shared and not part of the fixture, so the test puts both back
    // by hand. The delegate is destroyed in TearDown and must not remain the target.
    window.hide();
    ApplicationActions::setTarget(nullptr);
}

TEST_F(AppDelegateTest, TheScannerWindowIsMadeOnce) {
    delegate->setScanner(std::make_shared<fixtures::FakeScanner>());
    delegate->doOpenScanner();
    VyrScanWindowController* scanner = delegate->scannerWindowController();
    ASSERT_TRUE(scanner);
    EXPECT_EQ(scanner->delegate(), delegate.get());
    delegate->doOpenScanner();
    // The same pointer after a second call shows that the controller is reused and not replaced.
    EXPECT_EQ(delegate->scannerWindowController(), scanner);
    EXPECT_TRUE(scanner->window()->isVisible());
}

TEST_F(AppDelegateTest, WebLinksOpenTheirPageOfTheProductSite) {
    struct Case {
        const char* action;
        const char* pathAndQuery;
    };
    // In place before the first command, so that it gathers the opened addresses in the order of
    // the table.
    fixtures::BrowserProbe recorder;
    ApplicationActions::setTarget(delegate.get());
    // Each row pairs a command with what follows the site's address: doOpenHome has to open
    // QUILLO_WEB_SITE with /help?ref=app added.
    const Case cases[] = {{"doOpenHome", "/help?ref=app"},
                          {"doOpenAppStore", "/goto/mas?ref=app"},
                          {"doOpenProductHunt", "/goto/producthunt?ref=app"},
                          {"doOpenMacUpdate", "/goto/macupdate?ref=app"},
                          {"doOpenAlternativeTo", "/goto/alternative-to?ref=app"},
                          {"doOpenTwitter", "/goto/twitter?ref=app"},
                          {"doOpenNewsletter", "/goto/newsletter?ref=app"},
                          {"doOpenZorbit", "/goto/zorbit?ref=app"}};
    for (const Case& c : cases) EXPECT_TRUE(ApplicationActions::invoke(c.action)) << c.action;
    ApplicationActions::setTarget(nullptr);
    // Stops the test unless all eight were opened, as the loop below indexes both lists.
    ASSERT_EQ(recorder.opened.size(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(recorder.opened[i], QUrl(QStringLiteral(QUILLO_WEB_SITE) + cases[i].pathAndQuery));
}

TEST_F(AppDelegateTest, MenuShowsTheUpdateItemsAndEnablesEveryApplicationCommand) {
    ApplicationActions::setTarget(delegate.get());
    SmartDocument* document = documents->openUntitledDocument();
    Window* window = qobject_cast<Window*>(windowOf(document));
    ASSERT_TRUE(window);
    for (const char* name : {"checkForUpdates", "checkForBetaUpdates"}) {
        QAction* item = window->action(name);
        ASSERT_TRUE(item) << name;
        // Hidden by hand, so that a row of this name passes the visibility check below only if
        // revalidateActions shows the item again.
        item->setVisible(false);
    }
    window->revalidateActions();
    // The last check of each row looks a command up with and without a QObject* argument and adds
    // 1 to the sum of both indexes. With neither found, that is -1 - 1 + 1 = -1 and fails; with
    // one found at index 5, it is 5 - 1 + 1 = 5 and passes.
    for (const WindowAction& row : windowActions()) {
        // Rows with another receiver are left out, since the delegate doesn't have to answer them.
        if (row.receiver != ActionReceiver::Application) continue;
        QAction* item = window->action(row.name);
        ASSERT_TRUE(item) << row.name;
        EXPECT_TRUE(item->isEnabled()) << row.name;
        EXPECT_TRUE(item->isVisible()) << row.name;
        // Every row of the application names a command the delegate has.
        EXPECT_GE(delegate->metaObject()->indexOfMethod((QByteArray(row.name) + "(QObject*)").constData()) +
                      delegate->metaObject()->indexOfMethod((QByteArray(row.name) + "()").constData()) + 1,
                  0)
            << row.name;
    }
    ApplicationActions::setTarget(nullptr);
}

TEST_F(AppDelegateTest, WindowMenuListsTheOpenDocuments) {
    SmartDocument* first = documents->openUntitledDocument();
    SmartDocument* second = documents->openUntitledDocument();
    // The second document is made active, so its entry is the one that has to carry the check
    // mark.
    activate(windowOf(second));
    auto* window = qobject_cast<Window*>(windowOf(first));
    // The menu is reached through the first object associated with the action. With none, or with
    // one that is no QMenu, the result is null and the assertion below ends the test.
    QMenu* menu = window->action("populateWindowMenu")->associatedObjects().value(0)
                      ? qobject_cast<QMenu*>(window->action("populateWindowMenu")->associatedObjects().value(0))
                      : nullptr;
    ASSERT_TRUE(menu);
    // The signal is emitted by hand, as the entries are made when the menu is about to show and no
    // menu is really opened here.
    emit menu->aboutToShow();
    emit menu->aboutToShow();  // opened again: the list is not doubled
    QStringList listed;
    QAction* checked = nullptr;
    // Entries for documents are known by their object name, so the menu's other rows don't disturb
    // the comparison.
    for (QAction* item : menu->actions())
        if (item->objectName() == "windowMenuDocument") {
            listed << item->text();
            if (item->isChecked()) checked = item;
        }
    EXPECT_EQ(listed, QStringList({"Untitled", "Untitled 2"}));
    ASSERT_TRUE(checked);
    EXPECT_EQ(checked->text(), "Untitled 2");
    // The whole text has to match, because "Untitled 2" begins the same way. Triggering the entry
    // has to move activation from the second window to the first.
    for (QAction* item : menu->actions())
        if (item->text() == "Untitled") item->trigger();
    fixtures::pumpEventsUntil([&] { return QApplication::activeWindow() == windowOf(first); }, 2000);
    EXPECT_EQ(QApplication::activeWindow(), windowOf(first));
}

TEST_F(AppDelegateTest, ClickOnANotificationBringsTheLastActiveWindowToTheFront) {
    delegate->applicationWillFinishLaunching();
    SmartDocument* document = documents->documents().at(0);
    documents->openUntitledDocument();
    // The other document is newer, but this one is activated after it, so it counts as the last
    // active. Hiding its window then makes the final check depend on the click alone.
    activate(windowOf(document));
    windowOf(document)->hide();
    EXPECT_TRUE(delegate->shouldPresentNotification());
    delegate->didActivateNotification();
    EXPECT_TRUE(windowOf(document)->isVisible());
}

