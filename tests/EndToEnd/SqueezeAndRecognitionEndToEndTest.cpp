#include "support/EndToEndTest.h"
#include "support/FakeNotificationServer.h"
#include "support/FakeTools.h"
#include "support/PdfBuilder.h"
#include "support/PopplerTools.h"
#include "support/TextImage.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

namespace {

using fixtures::fileBytes;

// Scanned pages: words on paper with a little grain, 1200 x 800 pixels at 150 dpi, stored as
// grey samples that Flate keeps large and a 72 dpi JPEG makes small.
QByteArray scannedPdf(int pages) {
    const TextImage words = renderText({{"HELLO", "WORLD"}, {"quick", "brown", "fox"}}, 48,
                                       QSize(1200, 800), QPoint(120, 160));
    QImage grey = words.image.convertToFormat(QImage::Format_Grayscale8);
    QRandomGenerator random(7);
    std::string samples;
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* line = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x)
            samples.push_back(char(line[x] > 128 ? 235 + random.bounded(20) : line[x]));
    }
    fixtures::PdfBuilder builder;
    const fixtures::ImageSpec image = fixtures::greyImage(grey.width(), grey.height(), samples);
    for (int i = 0; i < pages; ++i) builder.addImagePage(image, 576, 384);
    return builder.bytes();
}

// The real quillo program on a private X display with a window manager and a session bus of
// the test's own, whose notification service is the test's; driven by real key presses.
class SqueezeAndRecognitionEndToEndTest : public fixtures::EndToEndTest {
protected:
    SqueezeAndRecognitionEndToEndTest() : EndToEndTest("squeeze-and-recognition", Bus::Private) {}
    void SetUp() override {
        EndToEndTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        notifications =
            std::make_unique<fixtures::FakeNotificationServer>(bus->connect("notifications"));
        ASSERT_TRUE(notifications->isValid());
    }

    // Opens a document of scanned pages; answers its window.
    QString open(int pages) {
        const QString file = home.filePath("scan.pdf");
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(scannedPdf(pages));
        out.close();
        originalSize = QFileInfo(file).size();

        EXPECT_TRUE(startProgram(quillo, QStringLiteral(QUILLO_PROGRAM), {file}, environment()));
        const QString window = session->waitForWindow("^scan\\.pdf");
        EXPECT_FALSE(window.isEmpty()) << stderrText().toStdString();
        QThread::msleep(500);  // the first pages render
        return window;
    }
    // Save As, once the window allows it (not while pages are worked on), to `name`.
    bool saveAs(const QString& window, const QString& name, const char* shot) {
        const QString dialog =
            session->pressUntilWindow(window, "ctrl+shift+s", "^Save As$", 120000);
        if (dialog.isEmpty()) return false;
        session->keys(dialog, {"ctrl+a"});
        session->type(dialog, home.filePath(name));
        session->screenshot(screenshotPath(shot));
        session->keys(dialog, {"Return"});
        return waitUntil([&] { return QFileInfo(home.filePath(name)).size() > 0; }, 30000);
    }

    std::unique_ptr<fixtures::FakeNotificationServer> notifications;
    qint64 originalSize = 0;
};

// Squeeze pops up the modes; the first (strong) makes the document smaller, the desktop is
// told by how much, the saved file holds the smaller page, and Undo brings the page back.
TEST_F(SqueezeAndRecognitionEndToEndTest, SqueezesWithTheChosenModeAndUndoes) {
    const QString window = open(1);
    ASSERT_FALSE(window.isEmpty());
    session->keys(window, {"ctrl+shift+x"});
    QThread::msleep(500);
    EXPECT_TRUE(session->screenshot(screenshotPath("menu")));
    session->keys(window, {"Down", "Return"});

    ASSERT_TRUE(notifications->waitForNotifications(1, 60000)) << stderrText().toStdString();
    const auto& told = notifications->received().front();
    EXPECT_EQ(told.summary, "Quillo");
    EXPECT_TRUE(told.body.startsWith("The file size reduction of ")) << told.body.toStdString();
    EXPECT_TRUE(told.actions.contains("Open"));
    QThread::msleep(300);
    EXPECT_TRUE(session->screenshot(screenshotPath("squeezed")));

    ASSERT_TRUE(saveAs(window, "squeezed.pdf", "save-squeezed"));
    const QByteArray squeezed = fileBytes(home.filePath("squeezed.pdf"));
    EXPECT_LT(squeezed.size(), originalSize / 4);
    EXPECT_EQ(fixtures::pdfPageCount(squeezed), 1);

    session->keys(window, {"ctrl+z"});
    ASSERT_TRUE(saveAs(window, "undone.pdf", "save-undone"));
    const QByteArray undone = fileBytes(home.filePath("undone.pdf"));
    EXPECT_GT(undone.size(), originalSize / 2) << "the page is back at its full resolution";
}

// Recognise Text lays the words over the page: the saved file's text holds each once.
TEST_F(SqueezeAndRecognitionEndToEndTest, RecognisesTheText) {
    const QString window = open(1);
    ASSERT_FALSE(window.isEmpty());
    session->keys(window, {"ctrl+shift+r"});
    QThread::msleep(200);
    EXPECT_TRUE(session->screenshot(screenshotPath("recognising")));
    ASSERT_TRUE(saveAs(window, "recognised.pdf", "save-recognised"));
    const QString text = fixtures::pdfText(fileBytes(home.filePath("recognised.pdf"))).value_or("");
    for (const QString word : {"HELLO", "WORLD", "quick", "brown", "fox"})
        EXPECT_EQ(text.count(word), 1) << word.toStdString() << " in " << text.toStdString();
}

// Cancel right after Recognise Text: the pages waiting are never recognised, none is lost.
TEST_F(SqueezeAndRecognitionEndToEndTest, CancelStopsTheRecognition) {
    const int pages = 16;
    const QString window = open(pages);
    ASSERT_FALSE(window.isEmpty());
    session->keys(window, {"ctrl+shift+r"});
    QThread::msleep(100);
    EXPECT_TRUE(session->screenshot(screenshotPath("progress")));
    session->keys(window, {"ctrl+period"});
    ASSERT_TRUE(saveAs(window, "cancelled.pdf", "save-cancelled"));
    const QByteArray saved = fileBytes(home.filePath("cancelled.pdf"));
    EXPECT_EQ(fixtures::pdfPageCount(saved), pages);
    const QString text = fixtures::pdfText(saved).value_or("");
    EXPECT_LT(text.count("HELLO"), pages) << "every page was recognised";
}

}  // namespace
