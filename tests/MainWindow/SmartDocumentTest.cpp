/*
 * Follows a document through reading, editing, saving and being refused, and checks the file on
 * disk next to the document's own state. Edits go through the manager and saves through the
 * document controller, so the edited mark and the written file are tested together. Failed saves
 * are forced by a manager without data, a limit on file size and a folder without write access; in
 * each case the old bytes must survive. Dialogs are scripted before the call that raises them.
 */
#include "DocumentFixture.h"

#include "Kit/Vyr.h"
#include "MainWindow/MainWindowController.h"
#include "MainWindow/Window.h"
#include "support/Gate.h"

#include <QFileInfo>

#include <qpdf/QPDFWriter.hh>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using fixtures::DialogScript;

namespace {

class SmartDocumentTest : public DocumentFixture {};

// The page texts and their order survive a save and a second opening.
TEST_F(SmartDocumentTest, OpenEditSaveReopenKeepsTextAndOrder) {
    const QString file = writePdf("three.pdf", {"Alpha", "Beta", "Gamma"});
    SmartDocument* document = open(file);
    ASSERT_NE(document, nullptr);
    EXPECT_FALSE(document->isEdited());

    document->manager()->movePages({2}, 0);  // Gamma, Alpha, Beta
    document->manager()->deletePage(2);      // Gamma, Alpha
    fixtures::drainEvents();
    EXPECT_TRUE(document->isEdited());

    ASSERT_TRUE(documents->saveDocument(document));
    EXPECT_FALSE(document->isEdited());
    EXPECT_EQ(pageTexts(file), (QStringList{"Gamma", "Alpha"}));

    ASSERT_TRUE(documents->closeDocument(document));
    settle();
    // Opening a file that is still open gives back its existing document, so the close and
    // settle() above are needed for the texts to come from the disk.
    SmartDocument* again = open(file);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(pageTexts(again), (QStringList{"Gamma", "Alpha"}));
}

TEST_F(SmartDocumentTest, SavedFileNamesTheApplicationAndItsRelease) {
    SmartDocument* document = documents->openUntitledDocument();
    document->manager()->insertDocument(SmartPDFDocument::initWithData(fixtures::textPdf({"One"})));
    const QString file = path("new.pdf");
    ASSERT_TRUE(documents->saveDocumentTo(document, file));
    auto saved = SmartPDFDocument::initWithURL(QUrl::fromLocalFile(file));
    EXPECT_EQ(saved->producer(), "Quillo.app " + Vyr::appReleaseID());
    EXPECT_EQ(saved->creator(), "Quillo.app " + Vyr::appReleaseID());
    EXPECT_EQ(document->filePath(), file);
    EXPECT_EQ(document->displayName(), "new.pdf");
}

// Save As needs the window's controller, a page, and a queue with nothing in it; Save does not.
TEST_F(SmartDocumentTest, SaveAsNeedsPagesAndAnIdleQueue) {
    SmartDocument* document = documents->openUntitledDocument();
    EXPECT_FALSE(document->validateUserInterfaceItem("saveDocumentAs"));
    EXPECT_TRUE(document->validateUserInterfaceItem("saveDocument"));

    document->manager()->insertDocument(SmartPDFDocument::initWithData(fixtures::textPdf({"One"})));
    EXPECT_TRUE(document->validateUserInterfaceItem("saveDocumentAs"));

    // The task waits at the gate, so the queue is surely not empty during the next two checks. The
    // gate has to open before the wait further down, which would otherwise never return.
    fixtures::Gate gate;
    document->viewController()->addTask("Busy", [&](Task&) { gate.wait(); });
    EXPECT_FALSE(document->validateUserInterfaceItem("saveDocumentAs"));
    EXPECT_TRUE(document->validateUserInterfaceItem("saveDocument"));
    gate.open();
    document->viewController()->waitUntilAllTasksAreFinished();
    EXPECT_TRUE(document->validateUserInterfaceItem("saveDocumentAs"));
}

TEST_F(SmartDocumentTest, WithoutAWindowThereIsNoControllerAndNoSaveAs) {
    SmartDocument document;
    document.manager()->insertDocument(SmartPDFDocument::initWithData(fixtures::textPdf({"One"})));
    EXPECT_EQ(document.viewController(), nullptr);
    // There is a page by now, so an empty document cannot be the reason for the refusal.
    EXPECT_FALSE(document.validateUserInterfaceItem("saveDocumentAs"));
    document.makeWindowControllers();
    ASSERT_NE(document.viewController(), nullptr);
    EXPECT_EQ(document.viewController()->representedObject(), &document);
    EXPECT_EQ(document.viewController()->manager(), document.manager());
}

// A manager that has nothing to write.
class SilentManager : public SmartPDFDocumentManager {
public:
    std::optional<QByteArray> documentData() override { return std::nullopt; }
};

// Writes are cut short past a few bytes, as on a full disk, while it lives.
class FullDisk {
public:
    // Lowers the soft limit only; the hard limit stays as it was, so the destructor may raise the
    // soft one again without special rights. The limit holds for the whole process: while an
    // object lives, nothing in the test can write a regular file past 64 bytes.
    FullDisk() {
        getrlimit(RLIMIT_FSIZE, &previous_);
        signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead of ending the process
        rlimit small = previous_;
        small.rlim_cur = 64;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FullDisk() { setrlimit(RLIMIT_FSIZE, &previous_); }

private:
    rlimit previous_{};
};

// A failed save tells the user, leaves the old file as it was and the document edited.
TEST_F(SmartDocumentTest, FailedSaveLeavesTheOldFileAndTheEditedMark) {
    struct Case {
        const char* name;
        bool silentManager;
        bool fullDisk;
    };
    for (const Case& c : {Case{"no data", true, false}, Case{"full disk", false, true}}) {
        SCOPED_TRACE(c.name);
        const QString file = writePdf(QString(c.name) + ".pdf", {"Old"});
        const QByteArray before = bytesOf(file);
        // Built by hand rather than opened by the controller, so that a manager can be passed in;
        // with nullptr the document still has one of its own. The test owns the document and
        // deletes it at the end of the round.
        auto* document = new SmartDocument(c.silentManager ? std::make_shared<SilentManager>() : nullptr);
        ASSERT_TRUE(document->readFromURL(QUrl::fromLocalFile(file)));
        document->setFilePath(file);
        document->manager()->insertDocument(SmartPDFDocument::initWithData(fixtures::textPdf({"New"})));
        ASSERT_TRUE(document->isEdited());

        DialogScript dialogs({DialogScript::click("OK")});
        bool saved = true;
        {
            // The block lifts the limit before the checks run; the optional stays empty in the
            // case without a full disk.
            std::optional<FullDisk> limit;
            if (c.fullDisk) limit.emplace();
            saved = documents->saveDocumentTo(document, file);
        }
        EXPECT_FALSE(saved);
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(dialogs.messages().first().contains("could not be saved"));
        EXPECT_EQ(bytesOf(file), before);
        EXPECT_TRUE(document->isEdited());
        // Each round's files carry its case name, so the one match is the old file; a leftover
        // with that name in it would make two.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).filter(QString(c.name)).size(), 1)
            << "no temporary file is left behind";
        delete document;
    }
}

TEST_F(SmartDocumentTest, SavingIntoAFolderWithoutWriteAccessFails) {
    if (geteuid() == 0) GTEST_SKIP() << "the super-user may write anywhere";
    const QString file = writePdf("locked.pdf", {"Old"});
    const QByteArray before = bytesOf(file);
    SmartDocument* document = open(file);
    ASSERT_NE(document, nullptr);
    document->manager()->deletePage(0);
    // The file itself stays writable; without the write bit on the folder, no entry can be created
    // or replaced in it.
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner);
    DialogScript dialogs({DialogScript::click("OK")});
    EXPECT_FALSE(documents->saveDocument(document));
    // Restored before the checks, so that the temporary folder can be removed afterwards. The save
    // is checked with EXPECT, not ASSERT, so this line runs even if that check fails.
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(bytesOf(file), before);
    EXPECT_TRUE(document->isEdited());
}

// The edited mark follows the undo manager: a change sets it, undoing clears it, redoing sets it.
TEST_F(SmartDocumentTest, EditedMarkFollowsUndoAndRedo) {
    SmartDocument* document = open(writePdf("mark.pdf", {"One", "Two"}));
    Window* window = document->windowControllers().front()->window();
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_EQ(window->windowTitle(), "mark.pdf[*]");

    document->manager()->rotatePage(0, true);
    fixtures::drainEvents();
    EXPECT_TRUE(window->isWindowModified());
    document->undo();
    // No events are drained here: undo and redo must move the mark before they return.
    EXPECT_FALSE(window->isWindowModified());
    document->redo();
    EXPECT_TRUE(window->isWindowModified());
    EXPECT_TRUE(document->validateUserInterfaceItem("undo"));
    EXPECT_FALSE(document->validateUserInterfaceItem("redo"));
}

// A PDF that asks for a password before it shows anything.
QString writeLockedPdf(const QString& file) {
    fixtures::PdfBuilder builder;
    builder.addTextPage("Secret");
    // The writer takes its content from the builder's document, so the builder has to live until
    // write() is done.
    QPDFWriter writer(builder.pdf(), file.toLocal8Bit().constData());
    // The password "user" is needed to open the file. The permissions are all granted, so the
    // missing password is the only obstacle.
    writer.setR6EncryptionParameters("user", "owner", true, true, true, true, true, true,
                                     qpdf_r3p_full, true);
    writer.write();
    return file;
}

// A file that is no PDF, is damaged beyond repair or needs a password opens no window and
// says which file it was.
TEST_F(SmartDocumentTest, UnreadableFilesAreRefusedByName) {
    QFile text(path("notes.pdf"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("just some words, no PDF at all");
    text.close();
    QStringList files = {text.fileName(), writeLockedPdf(path("locked.pdf"))};
    const QString corpus = QStringLiteral(QUILLO_CORPUS_DIR "/damaged/invalid.pdf");
    // The damaged file is tried only where the corpus is present; the other two are made by the
    // test.
    if (QFileInfo::exists(corpus)) files << corpus;
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        DialogScript dialogs({DialogScript::click("OK")});
        SmartDocumentError error{};
        // The probe stands outside the controller and reports through its return value and error,
        // while open() goes through the controller. Together they may show one dialog only.
        SmartDocument probe;
        EXPECT_FALSE(probe.readFromURL(QUrl::fromLocalFile(file), &error));
        EXPECT_EQ(error, SmartDocumentError::cannotOpenURL);
        EXPECT_EQ(open(file), nullptr);
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(dialogs.messages().first().contains(QFileInfo(file).fileName()));
        EXPECT_TRUE(dialogs.messages().first().contains("cannot be opened"));
        EXPECT_TRUE(documents->documents().empty());
    }
}

}  // namespace
