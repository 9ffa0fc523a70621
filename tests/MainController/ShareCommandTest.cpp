/*
 * Checks the ways a document leaves the window: as a copy in a file, as a mail attachment, on the
 * clipboard and through the share menu. Mail and clipboard both pass on a shared copy named after
 * the document, which is why the tests look for the untitled name given in SetUp. The mail tests
 * steer which xdg-email is found by changing PATH, so no real mail program is started.
 */
#include "MainController/MainViewController.h"
#include "MainWindow/SmartDocument.h"
#include "SmartPDF/SmartPDFDocument.h"
#include "SmartPDF/SmartPDFDocumentManager.h"
#include "support/FakeTools.h"
#include "support/PdfBuilder.h"
#include "support/PumpEvents.h"

#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using fixtures::drainEvents;

namespace {

class ShareCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        manager = std::make_shared<SmartPDFDocumentManager>();
        manager->insertDocument(SmartPDFDocument::initWithData(fixtures::textPdf({"one", "two"})));
        drainEvents();
        document = std::make_unique<SmartDocument>(manager);
        // The document has no file of its own, so this name is what the shared copy's file name is
        // built from, with .pdf added.
        document->setUntitledName("Quarterly Report");
        controller = std::make_unique<MainViewController>(manager);
        controller->setRepresentedObject(document.get());
    }
    // The controller holds a represented object that the fixture owns, so it goes before the
    // document does.
    void TearDown() override { controller.reset(); }

    QTemporaryDir tools;
    std::shared_ptr<SmartPDFDocumentManager> manager;
    std::unique_ptr<SmartDocument> document;
    std::unique_ptr<MainViewController> controller;
};

TEST_F(ShareCommandTest, SharedCopyIsTheDocumentInAPrivateFolderUnderItsName) {
    const auto path = controller->writeSharedCopy();
    ASSERT_TRUE(path);
    EXPECT_EQ(QFileInfo(*path).fileName(), "Quarterly Report.pdf");
    // Nobody else may read it: no group or other permissions.
    EXPECT_EQ(QFileInfo(QFileInfo(*path).path()).permissions() & 0x00FF, 0);
    // Reading the copy back shows that it is a whole PDF: the two pages are the ones inserted in
    // SetUp.
    auto shared = SmartPDFDocument::initWithURL(QUrl::fromLocalFile(*path));
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->pageCount(), 2);
    EXPECT_NE(controller->writeSharedCopy(), path) << "each share writes a new copy";
}

TEST_F(ShareCommandTest, MailGetsTheSharedCopyAttached) {
    // The fake tool writes its arguments one to a line into a file beside itself, so the test can
    // read exactly what it was called with.
    const QString tool = fixtures::writeTool(tools.path(), "xdg-email",
                                             "for a in \"$@\"; do echo \"$a\"; done > \"$0.args\"");
    fixtures::ScopedPath path(tools.path());
    controller->doShareByMail();
    // The tool is a separate process that may still be running when the command returns. Waiting
    // for both lines keeps the test from reading a half-written file.
    ASSERT_TRUE(
        fixtures::pumpEventsUntil([&] { return fixtures::fileLines(tool + ".args").size() == 2; }));
    const QStringList args = fixtures::fileLines(tool + ".args");
    EXPECT_EQ(args[0], "--attach");
    EXPECT_TRUE(args[1].endsWith("/Quarterly Report.pdf"));
    // A size above zero also proves that the file exists, since QFileInfo gives 0 for a missing
    // one.
    EXPECT_TRUE(QFileInfo(args[1]).size() > 0);
}

TEST_F(ShareCommandTest, MissingMailToolIsAMessage) {
    // Here the search path is this empty folder alone, so xdg-email is not found even on a machine
    // that has it installed.
    fixtures::ScopedPath path(tools.path(), /*only=*/true);
    controller->doShareByMail();
    drainEvents();
    EXPECT_EQ(controller->statusMessage(), "xdg-email is not installed.");
}

TEST_F(ShareCommandTest, CopyFilePutsTheSharedCopyOnTheClipboard) {
    controller->doShareCopyFile();
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    // These checks end the test on failure because the lines below dereference mime and take the
    // first URL.
    ASSERT_TRUE(mime && mime->hasUrls());
    ASSERT_EQ(mime->urls().size(), 1);
    EXPECT_TRUE(mime->urls()[0].toLocalFile().endsWith("/Quarterly Report.pdf"));
    EXPECT_TRUE(QFileInfo::exists(mime->urls()[0].toLocalFile()));
}

TEST_F(ShareCommandTest, WithoutDocumentNoMenu) {
    controller->setRepresentedObject(nullptr);
    controller->doShare();
    EXPECT_FALSE(controller->shareMenu()->isVisible());
    controller->setRepresentedObject(document.get());
    // The command returns with the menu still open, so its state can be read right away; the test
    // closes it at the end.
    controller->doShare();
    EXPECT_TRUE(controller->shareMenu()->isVisible());
    EXPECT_EQ(controller->shareMenu()->actions().size(), 3);
    controller->shareMenu()->close();
}

}  // namespace
