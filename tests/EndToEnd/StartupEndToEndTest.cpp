#include "SmartPDF/SmartPDFDocument.h"
#include "SmartPDF/SmartPDFPage.h"
#include "support/EndToEndTest.h"
#include "support/SaneTestBackend.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

const QString kCorpusFile = QStringLiteral(QUILLO_CORPUS_DIR "/born-digital/tagged.pdf");

// The real quillo on a private X display and a private session bus: launches as the desktop
// makes them, and what the running instance does with them.
class StartupEndToEndTest : public fixtures::EndToEndTest {
protected:
    StartupEndToEndTest() : EndToEndTest("startup", Bus::Private) {}
    void TearDown() override {
        for (auto& process : processes) stop(*process);
        EndToEndTest::TearDown();
    }
    // Each launch writes its output to files of its own: launch-<n>.out and launch-<n>.err.
    QProcess* launch(const QStringList& arguments) {
        QProcessEnvironment env = environment();
        if (sane) env.insert("SANE_CONFIG_DIR", sane->folder());
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(env);
        process->setWorkingDirectory(home.path());
        const QString name = QString("launch-%1").arg(processes.size());
        process->setStandardOutputFile(home.filePath(name + ".out"));
        process->setStandardErrorFile(home.filePath(name + ".err"));
        process->start(QStringLiteral(QUILLO_PROGRAM), arguments);
        EXPECT_TRUE(process->waitForStarted(10000));
        processes.push_back(std::move(process));
        return processes.back().get();
    }

    std::unique_ptr<fixtures::SaneTestBackend> sane;
    std::vector<std::unique_ptr<QProcess>> processes;
};

TEST_F(StartupEndToEndTest, SecondLaunchHandsItsFileToTheRunningQuillo) {
    if (!QFileInfo::exists(kCorpusFile)) GTEST_SKIP() << "needs the corpus";
    QProcess* first = launch({});
    const QString untitled = session->waitForWindow("^Untitled");
    ASSERT_FALSE(untitled.isEmpty()) << "no window; " << logText().toStdString();
    EXPECT_TRUE(logText().contains("Did launch Quillo"));

    QProcess* second = launch({kCorpusFile});
    ASSERT_TRUE(second->waitForFinished(20000)) << "the second launch did not end";
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_FALSE(session->waitForWindow("^tagged\\.pdf").isEmpty()) << "the running Quillo shows no document";
    EXPECT_TRUE(session->screenshot(screenshotPath("handed-over")));
    EXPECT_EQ(first->state(), QProcess::Running);

    // Launched again without arguments: the running one comes to the front, nothing new opens.
    QProcess* third = launch({});
    ASSERT_TRUE(third->waitForFinished(20000));
    EXPECT_EQ(third->exitCode(), 0);
    QThread::msleep(500);
    EXPECT_EQ(session->windows("^Untitled").size(), 1);
    EXPECT_EQ(session->windows("^tagged\\.pdf").size(), 1);
    // One run, one log: the later launches wrote none.
    EXPECT_EQ(logText().count("Did launch Quillo"), 1);
    EXPECT_FALSE(QFile::exists(home.filePath("state/Quillo/app_prev.log")));

    session->keys(untitled, {"ctrl+q"});
    EXPECT_TRUE(first->waitForFinished(15000));
}

TEST_F(StartupEndToEndTest, ScannerWindowScansAPageThatIsSavedWithTheDocument) {
    sane = std::make_unique<fixtures::SaneTestBackend>();
    ASSERT_TRUE(sane->isValid());
    launch({});
    const QString untitled = session->waitForWindow("^Untitled");
    ASSERT_FALSE(untitled.isEmpty());
    session->keys(untitled, {"ctrl+shift+i"});
    const QString scanner = session->waitForWindow("^Scanner$");
    ASSERT_FALSE(scanner.isEmpty()) << "no scanner window; " << logText().toStdString();
    ASSERT_TRUE(waitUntil([&] { return logText().contains("Scanners found: 1"); }, 20000))
        << logText().toStdString();
    QThread::msleep(500);  // the device's choices fill in
    EXPECT_TRUE(session->screenshot(screenshotPath("scanner")));
    session->keys(scanner, {"Return"});
    ASSERT_TRUE(waitUntil([&] { return logText().contains("Scan ended: 1 pages"); }, 20000))
        << logText().toStdString();
    EXPECT_TRUE(session->screenshot(screenshotPath("scanned")));

    // Saved from the document's window, once it allows it (not while the page is worked on).
    const QString target = home.filePath("scanned.pdf");
    const QString dialog = session->pressUntilWindow(untitled, "ctrl+s", "^Save As$", 120000);
    ASSERT_FALSE(dialog.isEmpty()) << "no Save As dialog; " << logText().toStdString();
    session->keys(dialog, {"ctrl+a"});
    session->type(dialog, target);
    session->keys(dialog, {"Return"});
    ASSERT_TRUE(waitUntil([&] { return QFileInfo(target).size() > 0; }, 20000))
        << "nothing was saved; " << logText().toStdString();
    EXPECT_FALSE(session->waitForWindow("^scanned\\.pdf").isEmpty()) << "the window takes the file's name";
    EXPECT_TRUE(session->screenshot(screenshotPath("saved")));
    EXPECT_EQ(processes[0]->state(), QProcess::Running) << "the page ended the program";

    // The file holds the scanned page: the test backend's 80 x 100 mm as one image.
    const auto saved = SmartPDFDocument::initWithURL(QUrl::fromLocalFile(target));
    ASSERT_TRUE(saved) << "the saved file does not open";
    ASSERT_EQ(saved->pageCount(), 1);
    const auto page = saved->page(0);
    ASSERT_TRUE(page);
    const QSizeF points = page->displaySize();
    EXPECT_NEAR(points.width(), 80 / 25.4 * 72, 2);
    EXPECT_NEAR(points.height(), 100 / 25.4 * 72, 2);
    const std::vector<Platform::Image> images = page->extractImages();
    ASSERT_EQ(images.size(), 1u);
    const QSize pixels = images[0].bitmap().size();
    ASSERT_GT(pixels.width(), 0);
    EXPECT_NEAR(double(pixels.height()) / pixels.width(), 1.25, 0.01) << pixels.width() << " x " << pixels.height();
}

// The menu bar is reached with the mouse (a bare X server gives it no key of its own): the
// File menu opens at its title, the last menu (Help) is one step to the left of it.
TEST_F(StartupEndToEndTest, HelpMenuOpensTheSupportForm) {
    launch({});
    const QString untitled = session->waitForWindow("^Untitled");
    ASSERT_FALSE(untitled.isEmpty());
    session->xdotool({"windowactivate", "--sync", untitled});
    session->click(untitled, QPoint(20, 10));
    QThread::msleep(300);
    session->xdotool({"key", "--delay", "120", "Left"});
    QThread::msleep(300);
    EXPECT_TRUE(session->screenshot(screenshotPath("help-menu")));
    // Quillo Help stands selected; Contact Support... is the next item.
    session->xdotool({"key", "--delay", "120", "Down", "Return"});
    const QString form = session->waitForWindow("^Quillo Support$");
    ASSERT_FALSE(form.isEmpty()) << "no support form; see " << screenshotPath("help-menu").toStdString();
    EXPECT_TRUE(session->screenshot(screenshotPath("support-form")));
    EXPECT_EQ(processes[0]->state(), QProcess::Running);
}

}  // namespace
