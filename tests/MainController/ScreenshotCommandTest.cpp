/*
 * Runs the screenshot command from start to finish with a shell script in place of a real capture
 * tool, then checks the pages, the log and the file left behind. SetUp puts a ready PNG beside the
 * script, useTool writes the script and names it in the settings, and takeScreenshot runs the
 * command and waits for it. A test has to call useTool before it starts the command. The tests do
 * not choose the screenshot's path; they read it from the log line that ends a capture.
 */
#include "MainController/MainViewController.h"
#include "PDFAndThumbnails/PDFView/SmartPDFView.h"
#include "Platform/SettingsKeys.h"
#include "Platform/UserDefaults.h"
#include "SmartPDF/SmartPDFDocument.h"
#include "SmartPDF/SmartPDFDocumentManager.h"
#include "support/FakeTools.h"
#include "support/LogCapture.h"
#include "support/PdfBuilder.h"
#include "support/PumpEvents.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace Key = Platform::SettingsKey;
using fixtures::pumpEventsUntil;

namespace {

// The window's screenshot command with a capture tool of the test's own, named by the setting.
class ScreenshotCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        QFile png(tools.filePath("picture.png"));
        ASSERT_TRUE(png.open(QIODevice::WriteOnly));
        png.write(fixtures::screenshotPng());
        png.close();
        manager = std::make_shared<SmartPDFDocumentManager>();
        controller = std::make_unique<MainViewController>(manager);
    }
    // The setting lives in a store shared with other tests, so it is removed here; otherwise they
    // would be pointed at a script whose folder goes away with this fixture.
    void TearDown() override {
        controller.reset();
        Platform::UserDefaults::standard().removeObject(Key::ScreenshotCommand);
    }
    void useTool(const QString& body) {
        const QString tool = fixtures::writeTool(tools.path(), "capture", body);
        // The setting holds a command line, not just a program. The screenshot's path is added
        // behind these two options, which makes it $3 in the script.
        Platform::UserDefaults::standard().setString(tool + " -i -tpng", Key::ScreenshotCommand);
    }
    // Runs the command until the capture and everything it queued are done; answers the
    // screenshot's path from the log.
    QString takeScreenshot(const fixtures::LogCapture& log) {
        controller->doAddFromScreenShot();
        EXPECT_TRUE(pumpEventsUntil([&] { return !controller->isTakingScreenshot(); }));
        // The end of the capture is not the end of the work: adding the page may still be queued
        // as a task or an event, so both are run out before the log is read.
        controller->waitUntilAllTasksAreFinished();
        fixtures::drainEvents();
        const QString done = log.line(VyrLogLevelInfo, "ScreenCapture done. ");
        // The path is the last quoted item of the logged argument list. Without a match the test
        // is marked as failed and goes on with an empty path.
        const auto match = QRegularExpression(R"re(, "([^"]+-capture\.png)"\]$)re").match(done);
        EXPECT_TRUE(match.hasMatch()) << done.toStdString();
        return match.captured(1);
    }
    int pages() const { return manager->pdfDoc() ? manager->pdfDoc()->pageCount() : 0; }

    QTemporaryDir tools;
    std::shared_ptr<SmartPDFDocumentManager> manager;
    std::unique_ptr<MainViewController> controller;
};

TEST_F(ScreenshotCommandTest, TakenScreenshotBecomesOnePageAndItsFileGoes) {
    // $0 is the script itself, so its folder is where SetUp left picture.png; the copy to $3 plays
    // the part of the finished capture.
    useTool(R"(cp "$(dirname "$0")/picture.png" "$3")");
    fixtures::LogCapture log;
    const QString path = takeScreenshot(log);
    EXPECT_TRUE(log.has(VyrLogLevelInfo, "Manual start taking screenshot"));
    EXPECT_EQ(log.line(VyrLogLevelInfo, "ScreenCapture done. "),
              QStringLiteral("ScreenCapture done. [\"-i\", \"-tpng\", \"%1\"]").arg(path));
    EXPECT_TRUE(QFileInfo(path).fileName().contains(QRegularExpression(
        "^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}-capture\\.png$")));
    EXPECT_EQ(pages(), 1);
    EXPECT_FALSE(QFileInfo::exists(path)) << "the screenshot file is removed";
}

// As with every added page, the shown window goes to the screenshot's page.
TEST_F(ScreenshotCommandTest, ShownWindowGoesToTheScreenshotPage) {
    manager->insertDocument(SmartPDFDocument::initWithData(fixtures::textPdf({"old 1", "old 2"})));
    controller->resize(800, 600);
    controller->show();
    fixtures::drainEvents();
    // Starting on the first page matters: the move to index 2 below can then only come from the
    // added screenshot.
    ASSERT_EQ(controller->pdfView()->currentPageIndex(), 0);
    useTool(R"(cp "$(dirname "$0")/picture.png" "$3")");
    fixtures::LogCapture log;
    takeScreenshot(log);
    // Two old pages and the screenshot make 3, and the new page at the end has index 2.
    EXPECT_EQ(controller->pdfView()->pageCount(), 3);
    EXPECT_EQ(controller->pdfView()->currentPageIndex(), 2);
}

TEST_F(ScreenshotCommandTest, CancelledCaptureAddsNothingAndLeavesNoFile) {
    // The tool waits until the test lets it end, writing nothing: the user cancels.
    useTool(R"(while [ ! -e "$(dirname "$0")/cancel" ]; do sleep 0.02; done)");
    fixtures::LogCapture log;
    controller->doAddFromScreenShot();
    EXPECT_TRUE(controller->isTakingScreenshot());
    EXPECT_FALSE(controller->validateUserInterfaceItem("doAddFromScreenShot"))
        << "one capture at a time";
    EXPECT_TRUE(controller->validateUserInterfaceItem("doExportJSON")) << "the window stays usable";
    // Opening for writing creates the empty file, and the temporary QFile closes it again at the
    // end of the statement. The script's loop sees it at its next look, about 0.02 s later.
    QFile(tools.filePath("cancel")).open(QIODevice::WriteOnly);
    // The cancel file stays in place, so a script started by this call also ends at once without
    // writing.
    const QString path = takeScreenshot(log);
    EXPECT_TRUE(controller->validateUserInterfaceItem("doAddFromScreenShot"));
    EXPECT_EQ(pages(), 0);
    EXPECT_FALSE(QFileInfo::exists(path));
}

}  // namespace
