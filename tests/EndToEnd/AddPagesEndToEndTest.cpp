#include "support/EndToEndTest.h"
#include "support/HttpTestServer.h"
#include "support/ImageFiles.h"
#include "support/MailFixtures.h"
#include "support/PdfBuilder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

namespace {

using fixtures::toolOutput;

int pageCount(const QString& file) {
    int code = -1;
    const QString out = toolOutput("qpdf", {"--show-npages", file}, &code).trimmed();
    return code == 0 ? out.toInt() : -1;
}

QString pdfText(const QString& file) { return toolOutput("pdftotext", {file, "-"}).simplified(); }

// A scan-like image of two large words, for the text recognition to find.
QByteArray wordsImage(const QString& words) {
    QImage image(1400, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(110);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(image.rect(), Qt::AlignCenter, words);
    painter.end();
    return fixtures::qtEncoded(image, "png");
}

// The real quillo program on a private X display with a window manager, driven by real keys
// and the real clipboard: pages come in from files, mail, the clipboard and a web page, and the
// saved document holds them.
class AddPagesEndToEndTest : public fixtures::EndToEndTest {
protected:
    AddPagesEndToEndTest() : EndToEndTest("add-pages") {}
    void SetUp() override {
        EndToEndTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        QDir().mkpath(home.filePath("in"));
    }
    void TearDown() override {
        stop(clipboardOwner);
        EndToEndTest::TearDown();
    }

    QString start() {
        QProcessEnvironment env = environment();
        // Qt WebEngine (web pages, mail) refuses its sandbox as root; ctest sets this too.
        env.insert("QTWEBENGINE_DISABLE_SANDBOX", "1");
        EXPECT_TRUE(startProgram(quillo, QStringLiteral(QUILLO_PROGRAM), {}, env));
        const QString window = session->waitForWindow("^Untitled");
        EXPECT_FALSE(window.isEmpty()) << stderrText().toStdString();
        return window;
    }
    // Starts the test's clipboard owner on the display with `arguments` ("text TEXT", "data
    // MIME-TYPE FILE"); it holds the clipboard once it writes its first line.
    bool startClipboardOwner(const QStringList& arguments) {
        clipboardOwner.setProcessEnvironment(session->environment());
        clipboardOwner.start(QStringLiteral(QUILLO_CLIPBOARD_TOOL), arguments);
        return clipboardOwner.waitForStarted(10000) && clipboardOwner.waitForReadyRead(10000);
    }
    // Waits until the log holds `count` lines that end with `text`.
    bool waitForLog(const QString& text, int count) const {
        return waitUntil([&] { return logText().count(text) >= count; }, 90000);
    }
    QString input(const QString& name, const QByteArray& bytes) {
        const QString path = home.filePath("in/" + name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Save As through its shortcut and dialog; answers once the file is written.
    bool saveAs(const QString& window, const QString& target) {
        session->keys(window, {"ctrl+shift+s"});
        const QString dialog = session->waitForWindow("^Save As$");
        if (dialog.isEmpty()) return false;
        session->keys(dialog, {"ctrl+a"});
        session->type(dialog, target, 15);
        session->keys(dialog, {"Return"});
        return waitUntil([&] { return QFileInfo(target).size() > 0; }, 20000);
    }

    QProcess clipboardOwner;
};

// Several files chosen at once in the dialog: a PDF, an image (recognised), a mail message and
// a PDF under an image's name. Each becomes pages; the saved file holds all of them, with the
// image's words found by the text recognition.
TEST_F(AddPagesEndToEndTest, FilesFromTheDialogBecomePages) {
    input("report.pdf", fixtures::textPdf({"Annual report of the mill", "Second page of the report"}));
    input("scan.png", wordsImage("LOOM CARDS"));
    input("letter.eml", fixtures::mail::htmlMessage());
    input("photo.jpg", fixtures::textPdf({"A PDF under the name of a photo"}));
    const QString window = start();
    ASSERT_FALSE(window.isEmpty());

    session->keys(window, {"ctrl+shift+o"});
    const QString dialog = session->waitForWindow("^Add Pages from Files$");
    ASSERT_FALSE(dialog.isEmpty()) << "the shortcut did not open the dialog";
    session->type(dialog, home.filePath("in"), 15);
    session->keys(dialog, {"Return"});
    QThread::msleep(500);
    session->type(dialog, "\"report.pdf\" \"scan.png\" \"letter.eml\" \"photo.jpg\"", 15);
    EXPECT_TRUE(session->screenshot(screenshotPath("dialog")));
    session->keys(dialog, {"Return"});

    // Three PDFs of pages (one printed from the mail), the image, the image's recognition.
    ASSERT_TRUE(waitForLog("Task end: Add PDF Pages", 3)) << logText().right(3000).toStdString();
    ASSERT_TRUE(waitForLog("Task end: Add Image", 1));
    ASSERT_TRUE(waitForLog("Task end: Text Recognition", 1));
    ASSERT_TRUE(
        waitUntil([&] { return !session->waitForWindow("^Untitled\\*", 1000).isEmpty(); }, 60000));
    QThread::msleep(500);
    EXPECT_TRUE(session->screenshot(screenshotPath("files-added")));

    const QString target = home.filePath("added.pdf");
    ASSERT_TRUE(saveAs(window, target));
    EXPECT_EQ(pageCount(target), 5);
    int code = -1;
    toolOutput("qpdf", {"--check", target}, &code);
    EXPECT_EQ(code, 0);
    const QString text = pdfText(target);
    for (const char* words : {"Annual report of the mill", "Second page of the report",
                              "The Analytical Engine weaves", "Notes on the engine",
                              "A PDF under the name of a photo", "LOOM CARDS"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(words))) << words << "\n" << text.toStdString();
}

// Ctrl+V with a web address on the clipboard imports the page from a server of the test;
// with an image on it, the image becomes a page.
TEST_F(AddPagesEndToEndTest, PasteImportsAWebPageAndAnImage) {
    fixtures::HttpTestServer server;
    server.route("/minutes.html", {200, "text/html; charset=utf-8",
                                   "<html><body><h1>Minutes of the engine society</h1>"
                                   "<p>Held at the mill on Tuesday.</p></body></html>"});
    const QString window = start();
    ASSERT_FALSE(window.isEmpty());

    ASSERT_TRUE(startClipboardOwner({"text", server.url("/minutes.html").toString()}));
    session->keys(window, {"ctrl+v"});
    ASSERT_TRUE(waitForLog("Task end: Add PDF Pages", 1)) << logText().right(3000).toStdString();
    EXPECT_EQ(server.requestCount("/minutes.html"), 1);
    clipboardOwner.kill();
    clipboardOwner.waitForFinished(5000);

    const QString image = input("pasted.png", wordsImage("PUNCHED TAPE"));
    ASSERT_TRUE(startClipboardOwner({"data", "image/png", image}));
    session->keys(window, {"ctrl+v"});
    ASSERT_TRUE(waitForLog("Task end: Text Recognition", 1)) << logText().right(3000).toStdString();
    QThread::msleep(500);
    EXPECT_TRUE(session->screenshot(screenshotPath("pasted")));

    const QString target = home.filePath("pasted.pdf");
    ASSERT_TRUE(saveAs(window, target));
    EXPECT_EQ(pageCount(target), 2);
    const QString text = pdfText(target);
    EXPECT_TRUE(text.contains("Minutes of the engine society")) << text.toStdString();
    EXPECT_TRUE(text.contains("PUNCHED TAPE")) << text.toStdString();
}

// A file that cannot be read adds nothing: the document stays unedited, the status row names
// the file, and the log gives the reason.
TEST_F(AddPagesEndToEndTest, BrokenFileIsNamedInTheStatusRow) {
    input("broken.png", QByteArray("\x89PNG\r\n\x1a\n not really", 19));
    const QString window = start();
    ASSERT_FALSE(window.isEmpty());
    session->keys(window, {"ctrl+shift+o"});
    const QString dialog = session->waitForWindow("^Add Pages from Files$");
    ASSERT_FALSE(dialog.isEmpty());
    session->type(dialog, home.filePath("in/broken.png"), 15);
    session->keys(dialog, {"Return"});
    ASSERT_TRUE(waitForLog("Nothing added from “broken.png”: not a readable image", 1))
        << logText().right(3000).toStdString();
    QThread::msleep(500);
    EXPECT_TRUE(session->screenshot(screenshotPath("broken-file")));
    EXPECT_TRUE(session->waitForWindow("^Untitled\\*", 1000).isEmpty()) << "the document was changed";
    EXPECT_FALSE(session->waitForWindow("^Untitled", 1000).isEmpty());
}

}  // namespace
