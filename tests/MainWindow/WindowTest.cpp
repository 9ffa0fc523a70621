#include "DocumentFixture.h"

#include "Kit/VyrPasteboard.h"
#include "Kit/VyrPasteboardDelegate.h"
#include "MainController/QueueTestSupport.h"
#include "MainWindow/MainWindowController.h"
#include "MainWindow/Window.h"
#include "MainController/MainViewController.h"
#include "support/PumpEvents.h"
#include "Common/ExtensionView.h"
#include "Platform/Image.h"
#include "Platform/StringTable.h"
#include "SmartPDF/SmartPDFOutput.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QToolBar>

#include <chrono>
#include <thread>

namespace {

// Takes what the pasteboard helper hands it, or refuses everything.
class RecordingDelegate : public VyrPasteboardDelegate {
public:
    bool handlePasteboardDataFromURL(const QUrl& url, const QVariant&) override {
        urls << url;
        return takes;
    }
    bool handlePasteboardData(const QByteArray&, unsigned type, const QVariant&) override {
        types << type;
        return takes;
    }
    bool takes = true;
    QList<QUrl> urls;
    QList<unsigned> types;
};

class WindowTest : public DocumentFixture {
protected:
    void SetUp() override {
        DocumentFixture::SetUp();
        document = documents->openUntitledDocument();
        window = document->windowControllers().front()->window();
        window->pasteboardHelper()->setDelegate(&delegate);
    }
    void TearDown() override {
        if (window) window->pasteboardHelper()->setDelegate(nullptr);
        DocumentFixture::TearDown();
    }
    // Sends a drag entering the window's middle and answers whether the window took it.
    bool dragEnter(const QMimeData& data) {
        QDragEnterEvent event(window->rect().center(), Qt::CopyAction | Qt::MoveAction, &data,
                              Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &event);
        accepted = event.dropAction();
        return event.isAccepted();
    }
    // A drop comes after its drag entered, as with a real drag.
    bool drop(const QMimeData& data) {
        dragEnter(data);
        QDropEvent event(QPointF(window->rect().center()), Qt::CopyAction, &data, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(window, &event);
        return event.isAccepted();
    }

    SmartDocument* document = nullptr;
    QPointer<Window> window;
    RecordingDelegate delegate;
    Qt::DropAction accepted = Qt::IgnoreAction;
};

TEST_F(WindowTest, UnknownDragsAreRefusedAndTheirTypesLogged) {
    queuetest::ScopedLogProbe log;
    QMimeData data;
    data.setData("application/x-something-else", "?");
    EXPECT_FALSE(dragEnter(data));
    EXPECT_TRUE(log->contains("••• [pboard types] = (application/x-something-else)"));
    EXPECT_FALSE(drop(data));
    EXPECT_TRUE(delegate.urls.isEmpty());
}

// A supported drag is offered as a copy; the drop answers what the helper answers.
TEST_F(WindowTest, SupportedDropsGoToThePasteboardHelper) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(writePdf("dropped.pdf", {"One"}))});
    EXPECT_TRUE(dragEnter(data));
    EXPECT_EQ(accepted, Qt::CopyAction);
    for (bool takes : {true, false}) {
        delegate.takes = takes;
        EXPECT_EQ(drop(data), takes);
    }
    EXPECT_EQ(delegate.urls.size(), 2);
}

// A drop that brings nothing that can be added says so in the window's status row.
TEST_F(WindowTest, DropOfNothingUsableIsToldInTheStatusRow) {
    MainViewController* content = window->content();
    window->pasteboardHelper()->setDelegate(content);
    QMimeData data;
    data.setData("application/pdf", QByteArray());
    EXPECT_FALSE(drop(data));
    ASSERT_TRUE(fixtures::pumpEventsUntil([&] { return !content->statusMessage().isEmpty(); }));
    EXPECT_TRUE(content->statusMessage().contains("nothing in it can be added"));
    window->pasteboardHelper()->setDelegate(&delegate);
}

// A file dropped on the window becomes pages of its document.
TEST_F(WindowTest, DroppedFileBecomesPages) {
    MainViewController* content = window->content();
    window->pasteboardHelper()->setDelegate(content);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(writePdf("dropped.pdf", {"One", "Two"}))});
    EXPECT_TRUE(drop(data));
    content->waitUntilAllTasksAreFinished();
    EXPECT_EQ(content->manager()->pdfDoc()->pageCount(), 2);
    window->pasteboardHelper()->setDelegate(&delegate);
}

TEST_F(WindowTest, ImportsAreImagesAndPDFUnlessDisallowed) {
    const QStringList types = Window::conformingTypes();
    EXPECT_TRUE(types.contains("image/png"));
    EXPECT_TRUE(types.contains("image/jpeg"));
    EXPECT_EQ(types.last(), "application/pdf");

    struct Case {
        const char* returnType;
        bool disallowed;
        bool offered;
    };
    for (const Case& c : {Case{"image/png", false, true}, Case{"application/pdf", false, true},
                          Case{"text/plain", false, false}, Case{"image/png", true, false},
                          Case{"application/pdf", true, false}}) {
        SCOPED_TRACE(std::string(c.returnType) + (c.disallowed ? " disallowed" : ""));
        window->setDisallowContinuity(c.disallowed);
        EXPECT_EQ(window->validRequestorForSendType("text/plain", c.returnType),
                  c.offered ? window : nullptr);
    }
    window->setDisallowContinuity(false);
}

TEST_F(WindowTest, ImportReadsOnlyImagesAndPDF) {
    QMimeData text;
    text.setText("no pages here");
    EXPECT_FALSE(window->readSelectionFromPasteboard(&text));
    EXPECT_FALSE(window->importSelection(&text));

    QMimeData pdf;
    pdf.setData("application/pdf", fixtures::textPdf({"One"}));
    EXPECT_TRUE(window->importSelection(&pdf));
    EXPECT_EQ(delegate.types, QList<unsigned>{VyrPasteboardContentPDF});

    window->setDisallowContinuity(true);
    EXPECT_FALSE(window->importSelection(&pdf));
    window->setDisallowContinuity(false);
}

// Every row of the command table is an action of the window; commands follow their
// receivers' answers when the content controller asks for it.
TEST_F(WindowTest, CommandsComeFromTheTableAndFollowTheirReceivers) {
    for (const WindowAction& row : windowActions())
        EXPECT_NE(window->action(row.name, row.data ? QVariant(*row.data) : QVariant()), nullptr) << row.name;
    QAction* saveAs = window->action("saveDocumentAs");
    QAction* undo = window->action("undo");
    EXPECT_FALSE(saveAs->isEnabled());
    EXPECT_FALSE(undo->isEnabled());

    document->manager()->insertDocument(SmartPDFDocument::initWithData(fixtures::textPdf({"One"})));
    fixtures::drainEvents();
    EXPECT_TRUE(saveAs->isEnabled());
    EXPECT_TRUE(undo->isEnabled());

    QAction* sidebar = window->action("doToggleSidebar");
    const bool shown = sidebar->isChecked();
    sidebar->trigger();
    EXPECT_EQ(sidebar->isChecked(), !shown);
    EXPECT_EQ(window->content()->pdfThumbnailView()->isHidden(), shown);
    sidebar->trigger();

    undo->trigger();
    EXPECT_EQ(document->manager()->pdfDoc()->pageCount(), 0);
    EXPECT_FALSE(saveAs->isEnabled());
}

TEST_F(WindowTest, MenusSpeakTheUsersLanguage) {
    ASSERT_TRUE(Platform::StringTable::main().load("de"));
    window->buildActions();
    QStringList titles;
    for (QAction* menu : window->menuBar()->actions()) titles << menu->text();
    const QString saveAs = window->action("saveDocumentAs")->text();
    Platform::StringTable::main().load(Platform::StringTable::baseLanguage);
    window->buildActions();
    EXPECT_EQ(titles.first(), "Datei");
    EXPECT_EQ(saveAs, "Speichern unter…");
}

}  // namespace

namespace {

// When the program ends, the document controller deletes the documents that are left, and the
// content ends its tasks as it goes: a page still being added lands (its undo step changes the
// document) while the window around it is already half gone.
TEST_F(WindowTest, APageStillBeingAddedWhenTheDocumentsAreDeletedLandsWithoutTheWindow) {
    const std::shared_ptr<SmartPDFDocumentManager> pages = document->manager();
    QImage bitmap(60, 80, QImage::Format_RGB32);
    bitmap.fill(Qt::darkGreen);
    window->pasteboardHelper()->setDelegate(nullptr);
    SmartPDFOutput::Capture output;
    window->content()->addFromImageWithImage(Platform::Image(bitmap, QSizeF(60, 80)));
    // The task is under way: its insertion waits for the main thread, which is not handed
    // events until the documents go.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (output.count(QStringLiteral("Insert at:"), true) == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(output.count(QStringLiteral("Insert at:"), true), 1);
    documents.reset();
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(pages->pdfDoc()->pageCount(), 1);
    documents = std::make_unique<DocumentController>();
}

// The window's close button goes through the document's questions: a Cancel keeps it.
TEST_F(WindowTest, TheCloseButtonAsksTheDocument) {
    document->manager()->insertDocument(SmartPDFDocument::initWithData(fixtures::textPdf({"One"})));
    fixtures::drainEvents();
    {
        fixtures::DialogScript dialogs({fixtures::DialogScript::click("Cancel")});
        window->close();
        ASSERT_TRUE(fixtures::pumpEventsUntil([&] { return dialogs.dialogsSeen() == 1; }));
        fixtures::drainEvents();
        EXPECT_EQ(documents->documents().size(), 1u);
        EXPECT_FALSE(window->isHidden());
    }
    fixtures::DialogScript dialogs({fixtures::DialogScript::click("Don't Save")});
    QPointer<Window> closing = window;
    window->pasteboardHelper()->setDelegate(nullptr);
    window->close();
    ASSERT_TRUE(fixtures::pumpEventsUntil([&] { return closing.isNull(); }));
    EXPECT_TRUE(documents->documents().empty());
    window = nullptr;
}

}  // namespace
