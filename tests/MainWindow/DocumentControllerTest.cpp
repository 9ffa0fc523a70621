/*
 * Drives the document controller the way a user does: opening, closing, quitting and choosing from
 * the recent list. A dialog script is set up before the call that raises the dialog, because that
 * call returns only once the answer is known. Closing is not finished when closeDocument()
 * returns, so the tests call settle() before they count what is left or reuse a name. Results are
 * read from the document list, the files on disk and pointers that turn null when a window goes.
 */
#include "DocumentFixture.h"

#include "MainWindow/MainWindowController.h"
#include "MainWindow/Window.h"
#include "support/Gate.h"

#include <QMenu>

#include <atomic>
#include <thread>

using fixtures::DialogScript;

namespace {

class DocumentControllerTest : public DocumentFixture {
protected:
    // An opened file with one change made.
    SmartDocument* editedDocument(const QString& name) {
        // Two pages, so that one is left after the deletion: a saved file then reads "Two" alone,
        // while the untouched file still holds both.
        SmartDocument* document = open(writePdf(name, {"One", "Two"}));
        document->manager()->deletePage(0);
        fixtures::drainEvents();
        return document;
    }
};

TEST_F(DocumentControllerTest, UntitledDocumentsAreNumberedFromTheSecond) {
    SmartDocument* first = documents->openUntitledDocument();
    SmartDocument* second = documents->openUntitledDocument();
    SmartDocument* third = documents->openUntitledDocument();
    EXPECT_EQ(first->displayName(), "Untitled");
    EXPECT_EQ(second->displayName(), "Untitled 2");
    EXPECT_EQ(third->displayName(), "Untitled 3");
    // Qt keeps the [*] placeholder in windowTitle() and shows it as an asterisk only while the
    // window is marked modified.
    EXPECT_EQ(first->windowControllers().front()->window()->windowTitle(), "Untitled[*]");
    EXPECT_EQ(first->manager()->pdfDoc()->pageCount(), 0);
    // A name set free is given again.
    ASSERT_TRUE(documents->closeDocument(second));
    settle();
    // Untitled and Untitled 3 are still open, so the gap at 2 is filled and the count does not go
    // on to 4.
    EXPECT_EQ(documents->openUntitledDocument()->displayName(), "Untitled 2");
}

TEST_F(DocumentControllerTest, OpeningAFileTwiceGivesItsOneDocument) {
    const QString file = writePdf("once.pdf", {"One"});
    SmartDocument* first = open(file);
    ASSERT_NE(first, nullptr);
    // The same file spelled with an extra "/./" must be recognised, so comparing the paths as
    // given would not be enough.
    EXPECT_EQ(open(folder.path() + "/./once.pdf"), first);
    EXPECT_EQ(documents->documents().size(), 1u);
    EXPECT_EQ(documents->recentDocuments().first(), QFileInfo(file).canonicalFilePath());
}

// Opening a file again (or launching Quillo again) brings its window back also when it was
// minimised.
TEST_F(DocumentControllerTest, OpeningAFileAgainBringsItsMinimisedWindowBack) {
    const QString file = writePdf("again.pdf", {"One"});
    SmartDocument* document = open(file);
    ASSERT_NE(document, nullptr);
    QWidget* window = document->windowControllers().front()->window();
    window->showMinimized();
    // Makes sure the window really was minimised; otherwise the checks after the second opening
    // would prove nothing.
    ASSERT_TRUE(window->isMinimized());
    EXPECT_EQ(open(file), document);
    EXPECT_FALSE(window->isMinimized());
    EXPECT_TRUE(window->isVisible());
}

// Save, Don't Save, Cancel: each answer has its own outcome, and a document without changes
// is closed without a question.
TEST_F(DocumentControllerTest, CloseAsksAboutChanges) {
    struct Case {
        const char* answer;
        bool closed;
        bool fileChanged;
    };
    for (const Case& c : {Case{"Cancel", false, false}, Case{"Don't Save", true, false},
                          Case{"Save", true, true}}) {
        SCOPED_TRACE(c.answer);
        SmartDocument* document = editedDocument(QString(c.answer).remove(' ').remove('\'') + ".pdf");
        const QString file = document->filePath();
        const QByteArray before = bytesOf(file);
        DialogScript dialogs({DialogScript::click(c.answer)});
        EXPECT_EQ(documents->closeDocument(document), c.closed);
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(dialogs.messages().first().contains(QFileInfo(file).fileName()));
        settle();
        EXPECT_EQ(documents->documents().size(), c.closed ? 0u : 1u);
        EXPECT_EQ(bytesOf(file) != before, c.fileChanged);
        if (c.fileChanged) {
            EXPECT_EQ(pageTexts(file), QStringList{"Two"});
        }
        // After Cancel the document is still open and edited. Clearing the mark lets the second
        // close go through without another question, and the next round starts with no documents,
        // as its count of 0 or 1 expects.
        if (!c.closed) {
            document->markSaved();
            documents->closeDocument(document);
            settle();
        }
    }
    SmartDocument* unchanged = open(writePdf("plain.pdf", {"One"}));
    DialogScript none;
    EXPECT_TRUE(documents->closeDocument(unchanged));
    EXPECT_EQ(none.dialogsSeen(), 0);
}

// An untitled document asked to be saved shows the save dialog; the file chosen gets it.
TEST_F(DocumentControllerTest, SavingAnUntitledDocumentAsksForAFile) {
    SmartDocument* document = documents->openUntitledDocument();
    document->manager()->insertDocument(SmartPDFDocument::initWithData(fixtures::textPdf({"Fresh"})));
    fixtures::drainEvents();
    const QString file = path("chosen.pdf");
    // Two dialogs in a row: the question about the changes, then the file dialog, which appears
    // because the document has no path yet.
    DialogScript dialogs({DialogScript::click("Save"), DialogScript::chooseFile(file)});
    EXPECT_TRUE(documents->closeDocument(document));
    settle();
    EXPECT_EQ(pageTexts(file), QStringList{"Fresh"});
}

// Quitting asks about each edited document; a Cancel stops the quit and keeps the rest open.
TEST_F(DocumentControllerTest, QuitAsksForEveryEditedDocument) {
    editedDocument("a.pdf");
    editedDocument("b.pdf");
    int quits = 0;
    QObject::connect(documents.get(), &DocumentController::willQuit, [&] { ++quits; });
    {
        DialogScript dialogs({DialogScript::click("Don't Save"), DialogScript::click("Cancel")});
        documents->quit();
        settle();
        EXPECT_EQ(dialogs.messages().size(), 2);
        // The document answered with Don't Save is gone although the quit was called off, so one
        // of the two remains; the test leaves open which one was asked about first.
        EXPECT_EQ(documents->documents().size(), 1u);
        EXPECT_EQ(quits, 0);
    }
    DialogScript dialogs({DialogScript::click("Don't Save")});
    documents->quit();
    settle();
    EXPECT_TRUE(documents->documents().empty());
    EXPECT_EQ(quits, 1);
}

// A window whose tasks still run asks first; stopping hides it at once and lets it go once
// the running task has seen the cancellation.
TEST_F(DocumentControllerTest, ClosingWhileTasksRunAsksToStopTheWork) {
    SmartDocument* document = open(writePdf("busy.pdf", {"One"}));
    QPointer<MainViewController> chain = document->viewController();
    // Written on the task's thread and read here, hence atomic.
    std::atomic<bool> running{false};
    std::atomic<bool> ended{false};
    chain->addTask("Text Recognition", [&](Task& task) {
        running = true;
        while (!task.isCancelled()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ended = true;
    });
    // The close is tried only once the task is inside its loop, so there is running work to ask
    // about and to stop.
    ASSERT_TRUE(fixtures::pumpEventsUntil([&] { return running.load(); }));
    {
        DialogScript dialogs({DialogScript::click("Cancel")});
        EXPECT_FALSE(documents->closeDocument(document));
        EXPECT_EQ(dialogs.messages(), QStringList{"Stop the work on this document?"});
        EXPECT_FALSE(ended);
    }
    DialogScript dialogs({DialogScript::click("Stop")});
    // Fetched before the close; the QPointer turns null by itself when the window is deleted,
    // which the last check relies on.
    QPointer<Window> window = document->windowControllers().front()->window();
    EXPECT_TRUE(documents->closeDocument(document));
    EXPECT_TRUE(window->isHidden());
    settle();
    EXPECT_TRUE(ended);
    EXPECT_TRUE(chain.isNull());
    EXPECT_TRUE(window.isNull());
}

TEST_F(DocumentControllerTest, OpenRecentListsTheFilesNewestFirst) {
    // The recent list holds canonical paths, so the expected path is resolved in the same way.
    const QString a = QFileInfo(writePdf("a.pdf", {"A"})).canonicalFilePath();
    const QString b = QFileInfo(writePdf("b.pdf", {"B"})).canonicalFilePath();
    documents->clearRecentDocuments();
    documents->closeDocument(open(a));
    documents->closeDocument(open(b));
    settle();
    QMenu menu;
    documents->populateOpenRecent(&menu);
    QStringList items;
    for (QAction* action : menu.actions())
        if (!action->isSeparator()) items << action->text();
    EXPECT_EQ(items, (QStringList{"b.pdf", "a.pdf", "Clear Menu"}));
    // The position counts separators too, unlike the items list above. It reaches a.pdf because
    // both files come before any separator.
    menu.actions().at(1)->trigger();
    ASSERT_EQ(documents->documents().size(), 1u);
    EXPECT_EQ(documents->documents().front()->filePath(), a);
}

}  // namespace
