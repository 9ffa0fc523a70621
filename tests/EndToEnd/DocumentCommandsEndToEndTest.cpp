#include "SmartPDF/SmartPDFDocument.h"
#include "support/EndToEndTest.h"
#include "support/FakeNotificationServer.h"
#include "support/FakeTools.h"
#include "support/PdfBuilder.h"
#include "support/PumpEvents.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QThread>

#include <memory>

#include <gtest/gtest.h>

using fixtures::pumpEventsUntil;

namespace {

int pageCount(const QString& path) {
    auto document = SmartPDFDocument::initWithURL(QUrl::fromLocalFile(path));
    return document ? document->pageCount() : -1;
}

// The real quillo program on a private X display, with a session bus of the test's own that
// has the test's notification service, and a capture tool of the test's own in its settings.
// Real key presses run the document commands; the files they write are checked.
class DocumentCommandsEndToEndTest : public fixtures::EndToEndTest {
protected:
    DocumentCommandsEndToEndTest() : EndToEndTest("document-commands", Bus::Private) {}
    void SetUp() override {
        EndToEndTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        notifications =
            std::make_unique<fixtures::FakeNotificationServer>(bus->connect("notifications"));
        ASSERT_TRUE(notifications->isValid());

        QFile pdf(document);
        ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
        pdf.write(fixtures::textPdf({"Quarterly figures rose"}));
        pdf.close();
        QFile png(home.filePath("picture.png"));
        ASSERT_TRUE(png.open(QIODevice::WriteOnly));
        png.write(fixtures::screenshotPng(320, 200));
        png.close();
        // The tool notes the file it was given, then "takes" the picture.
        captureTool =
            fixtures::writeTool(home.path(), "capture",
                                R"(echo "$1" > "$0.args"; cp "$(dirname "$0")/picture.png" "$1")");
        QSettings settings(home.filePath("config/Quillo/Quillo.conf"), QSettings::IniFormat);
        settings.setValue("ScreenshotCommand", captureTool + " %f");
        settings.sync();
    }

    QString start() {
        if (!startProgram(quillo, QStringLiteral(QUILLO_PROGRAM), {document}, environment()))
            return {};
        const QString window = session->waitForWindow("^notes\\.pdf");
        QThread::msleep(500);  // the first page renders
        return window;
    }
    // Waits while serving the test's own bus (the notification service lives in this process).
    static bool waitFor(const std::function<bool()>& done) { return pumpEventsUntil(done, 15000); }

    std::unique_ptr<fixtures::FakeNotificationServer> notifications;
    QString document = home.filePath("notes.pdf");
    QString captureTool;
};

// Export Plain Text writes the document's text where the dialog says; Copy Text tells the
// desktop how many words it copied.
TEST_F(DocumentCommandsEndToEndTest, ExportsTheTextAndCopiesIt) {
    const QString window = start();
    ASSERT_FALSE(window.isEmpty()) << stderrText().toStdString();
    EXPECT_TRUE(session->screenshot(screenshotPath("opened")));
    // The untitled document's window shows how to add pages.
    const QString untitled = session->waitForWindow("^Untitled");
    if (!untitled.isEmpty()) {
        session->xdotool({"windowactivate", "--sync", untitled});
        QThread::msleep(300);
        EXPECT_TRUE(session->screenshot(screenshotPath("welcome")));
    }

    session->keys(window, {"ctrl+shift+e"});
    const QString dialog = session->waitForWindow("^Export$");
    ASSERT_FALSE(dialog.isEmpty()) << "the shortcut did not open the export dialog";
    const QString target = home.filePath("exported notes");
    session->keys(dialog, {"ctrl+a"});
    session->type(dialog, target);
    EXPECT_TRUE(session->screenshot(screenshotPath("export-dialog")));
    session->keys(dialog, {"Return"});
    ASSERT_TRUE(waitFor([&] { return QFileInfo(target + ".txt").size() > 0; }))
        << "nothing exported; see " << screenshotPath("export-dialog").toStdString();
    QFile text(target + ".txt");
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    EXPECT_TRUE(text.readAll().contains("Quarterly figures rose"));

    session->keys(window, {"ctrl+shift+c"});
    ASSERT_TRUE(notifications->waitForNotifications(1, 15000)) << stderrText().toStdString();
    EXPECT_EQ(notifications->received().front().body,
              "The content has been copied.\n3 words found.");
    EXPECT_TRUE(session->screenshot(screenshotPath("copied")));
}

// The capture tool's picture becomes the second page, its file goes, and the saved document
// has both pages.
TEST_F(DocumentCommandsEndToEndTest, ScreenshotBecomesAPage) {
    const QString window = start();
    ASSERT_FALSE(window.isEmpty()) << stderrText().toStdString();
    session->keys(window, {"ctrl+shift+4"});
    ASSERT_TRUE(waitFor([&] { return !fixtures::fileLines(captureTool + ".args").isEmpty(); }))
        << "the capture tool did not run; " << stderrText().toStdString();
    const QString shot = fixtures::fileLines(captureTool + ".args").first();
    EXPECT_TRUE(shot.endsWith("-capture.png"));
    ASSERT_TRUE(waitFor([&] { return !QFileInfo::exists(shot); })) << "the screenshot file stays";
    QThread::msleep(1000);  // the new page shows
    EXPECT_TRUE(session->screenshot(screenshotPath("screenshot-added")));

    session->keys(window, {"ctrl+s"});
    ASSERT_TRUE(waitFor([&] { return pageCount(document) == 2; }))
        << "the saved document has " << pageCount(document) << " pages";
}

// Print, answered with the dialog's own choice of printing to a PDF file, prints every page.
TEST_F(DocumentCommandsEndToEndTest, PrintsToAFile) {
    const QString window = start();
    ASSERT_FALSE(window.isEmpty()) << stderrText().toStdString();
    session->keys(window, {"ctrl+p"});
    const QString dialog = session->waitForWindow("^Print");
    ASSERT_FALSE(dialog.isEmpty()) << "the shortcut did not open the print dialog";
    EXPECT_TRUE(session->screenshot(screenshotPath("print-dialog")));
    session->keys(dialog, {"Return"});
    QString printed;
    ASSERT_TRUE(waitFor([&] {
        for (const QFileInfo& file : QDir(home.path()).entryInfoList({"*.pdf"}, QDir::Files))
            if (file.fileName() != "notes.pdf" && file.size() > 0) printed = file.filePath();
        return !printed.isEmpty();
    })) << "nothing printed; see "
        << screenshotPath("print-dialog").toStdString();
    ASSERT_TRUE(waitFor([&] { return pageCount(printed) == 1; }));
}

}  // namespace
