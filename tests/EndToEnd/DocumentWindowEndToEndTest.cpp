#include "support/EndToEndTest.h"

#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

namespace {

using fixtures::toolOutput;

const QString kCorpusFile = QStringLiteral(QUILLO_CORPUS_DIR "/born-digital/tagged.pdf");

QString pdftotext(const QString& file) {
    int exitCode = -1;
    const QString text = toolOutput("pdftotext", {"-layout", file, "-"}, &exitCode);
    return exitCode == 0 ? text.simplified() : QString();
}

// The real quillo program on a private X display with a window manager, driven by real key
// presses: what a person does with it, and the files it writes.
class DocumentWindowEndToEndTest : public fixtures::EndToEndTest {
protected:
    DocumentWindowEndToEndTest() : EndToEndTest("document-window") {}
    void SetUp() override {
        if (!QFileInfo::exists(kCorpusFile)) GTEST_SKIP() << "needs the corpus";
        EndToEndTest::SetUp();
    }

    void start(const QStringList& arguments) {
        ASSERT_TRUE(startProgram(quillo, QStringLiteral(QUILLO_PROGRAM), arguments, environment()));
    }
};

// A PDF named on the command line opens beside the untitled document; Save As, chosen by its
// shortcut and answered in the file dialog, writes a sound copy with the same text; a page
// deleted through the page's context menu is gone from the copy after Save; Quit ends the
// program.
TEST_F(DocumentWindowEndToEndTest, OpensSavesAsDeletesAPageAndSaves) {
    start({kCorpusFile});
    const QString window = session->waitForWindow("^tagged\\.pdf");
    ASSERT_FALSE(window.isEmpty()) << stderrText().toStdString();
    EXPECT_FALSE(session->waitForWindow("^Untitled").isEmpty()) << "the untitled document opens too";
    QThread::msleep(500);  // the first pages render
    EXPECT_TRUE(session->screenshot(screenshotPath("opened")));

    session->keys(window, {"ctrl+shift+s"});
    const QString dialog = session->waitForWindow("^Save As$");
    ASSERT_FALSE(dialog.isEmpty()) << "the shortcut did not open the dialog";
    const QString target = home.filePath("copy of tagged.pdf");
    session->keys(dialog, {"ctrl+a"});
    session->type(dialog, target);
    EXPECT_TRUE(session->screenshot(screenshotPath("save-as")));
    session->keys(dialog, {"Return"});

    ASSERT_TRUE(waitUntil([&] { return QFileInfo(target).size() > 0; }))
        << "nothing was saved; see " << screenshotPath("save-as").toStdString();
    ASSERT_TRUE(waitUntil([&] { return !session->waitForWindow("^copy of tagged\\.pdf", 1000).isEmpty(); }))
        << "the window takes the new name";
    int exitCode = -1;
    toolOutput("qpdf", {"--check", target}, &exitCode);
    EXPECT_EQ(exitCode, 0) << "qpdf --check finds faults in the saved file";
    const QString text = pdftotext(target);
    EXPECT_FALSE(text.isEmpty());
    EXPECT_EQ(text, pdftotext(kCorpusFile));
    EXPECT_TRUE(session->screenshot(screenshotPath("saved")));

    // A right click on the page shown, Delete Page (the third item of the menu), then Save.
    const QSize size = session->windowSize(window);
    session->xdotool({"windowactivate", "--sync", window});
    session->click(window, QPoint(size.width() / 2, size.height() / 2), 3);
    QThread::msleep(500);
    EXPECT_TRUE(session->screenshot(screenshotPath("context-menu")));
    for (const char* key : {"Down", "Down", "Down", "Return"}) session->xdotool({"key", key});
    ASSERT_FALSE(session->waitForWindow("^copy of tagged\\.pdf\\*", 5000).isEmpty())
        << "the deletion did not mark the document edited; see "
        << screenshotPath("context-menu").toStdString();
    session->keys(window, {"ctrl+s"});
    ASSERT_TRUE(waitUntil([&] {
        int code = -1;
        return toolOutput("qpdf", {"--show-npages", target}, &code).trimmed() == "1" && code == 0;
    })) << "the saved copy does not have one page less";
    toolOutput("qpdf", {"--check", target}, &exitCode);
    EXPECT_EQ(exitCode, 0);
    const QString kept = pdftotext(target);
    int code = -1;
    const QString first =
        toolOutput("pdftotext", {"-layout", "-f", "1", "-l", "1", kCorpusFile, "-"}, &code)
            .simplified();
    const QString second =
        toolOutput("pdftotext", {"-layout", "-f", "2", "-l", "2", kCorpusFile, "-"}, &code)
            .simplified();
    EXPECT_TRUE(kept == first || kept == second) << "the page kept is one of the file's own";
    EXPECT_TRUE(session->screenshot(screenshotPath("page-deleted")));

    session->keys(window, {"ctrl+q"});
    ASSERT_TRUE(quillo.waitForFinished(15000)) << "Quit did not end the program";
    EXPECT_EQ(quillo.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(quillo.exitCode(), 0);
}

}  // namespace
