#include "ChainFixture.h"

#include "Kit/OCR/TesseractEnginePool.h"
#include "Kit/OCR/VyrOCRWorkers.h"
#include "MainController/MainViewController.h"
#include "MainController/ProgressIndicator.h"
#include "MainController/QueueTestSupport.h"
#include "Platform/Image.h"
#include "SmartPDF/SmartPDFDocument.h"
#include "SmartPDF/SmartPDFDocumentManager.h"
#include "SmartPDF/SmartPDFPage.h"
#include "SmartPDF/SmartPDFSqueezeModes.h"
#include "support/PdfBuilder.h"
#include "support/PopplerTools.h"
#include "support/PumpEvents.h"
#include "support/TextImage.h"
#include "support/TextLayerGeometry.h"

#include <gtest/gtest.h>

using fixtures::drainEvents;
using fixtures::pumpEventsUntil;

namespace {

const std::vector<QStringList> kLines{{"HELLO", "WORLD"}, {"quick", "brown", "fox"}};

class TextRecognitionCommandsTest : public ChainFixture {
protected:

    // A page made from an image of rendered words, one pixel per point.
    QString addWords(const std::vector<QStringList>& lines = kLines) {
        text = renderText(lines, 40);
        const QString id = manager->insertImage(
            Platform::Image(text.image, QSizeF(text.image.size())), SmartPDFPageMeta());
        drainEvents();
        return id;
    }
    // The command, then the tasks it queues a moment later.
    void recognise() {
        controller->doOCR();
        drainEvents();
    }
    // Serves the main thread until a recognition is half-way: its engine has started and not
    // ended. Nothing the task stores can have happened yet, as storing needs the main thread.
    bool waitForRunningRecognition() {
        return pumpEventsUntil(
            [&] {
                bool running = false;
                controller->forEachTask([&](const std::shared_ptr<Task>& task) {
                    running |= task->progress() > 0 && task->progress() < 1;
                });
                return running;
            },
            60000);
    }
    QString savedText() {
        const auto data = manager->documentData();
        return data ? fixtures::pdfText(*data).value_or(QString()) : QString();
    }

    TextImage text;};

TEST_F(TextRecognitionCommandsTest, ThreePagesGetThreeTasksAndOneSummaryAfterThem) {
    queuetest::ScopedLogProbe log;
    const QStringList words = {"ALPHA", "BRAVO", "DELTA"};
    QStringList ids;
    for (const QString& word : words) ids << addWords({{word}});

    recognise();
    std::vector<std::shared_ptr<Task>> recognitions, barriers;
    controller->forEachTask([&](const std::shared_ptr<Task>& task) {
        (task->barrier() ? barriers : recognitions).push_back(task);
    });
    ASSERT_EQ(recognitions.size(), 3u);
    ASSERT_EQ(barriers.size(), 1u);
    const auto waitsFor = barriers.front()->dependencies();
    for (const auto& task : recognitions)
        EXPECT_NE(std::find(waitsFor.begin(), waitsFor.end(), task), waitsFor.end());
    ASSERT_TRUE(finish());

    EXPECT_LT(log->indexOf(VyrLogLevelInfo, "Manual trigger OCR"),
              log->indexOf(VyrLogLevelInfo, "Schedule trigger OCR"));
    int scheduled = log->indexOf(VyrLogLevelInfo, "Schedule trigger OCR");
    for (const QString& id : ids) {
        const int at = log->indexOf(VyrLogLevelInfo, "Schedule OCR for page " + id);
        EXPECT_GT(at, scheduled) << "pages are scheduled in page order";
        scheduled = at;
    }
    int lastEnd = -1, ends = 0;
    const auto lines = log->lines();
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].message == "Task end: Text Recognition") ++ends, lastEnd = int(i);
    EXPECT_EQ(ends, 3);
    EXPECT_GT(log->indexOf(VyrLogLevelDebug, "Task barrier start: Summarize"), lastEnd);

    for (int i = 0; i < 3; ++i) {
        const auto page = manager->page(i);
        ASSERT_TRUE(page);
        EXPECT_TRUE(page->string().contains(words[i])) << page->string().toStdString();
    }
}

// The engines a window's workers load stay for its next batch, however long the pause between
// (a worker's thread ends when it has waited a while for work), and go with the window.
TEST_F(TextRecognitionCommandsTest, EnginesStayForTheWindowsLife) {
    VyrOCRWorkers::setLoadReader([] { return 1e6; });  // no cores lent: one engine a page
    const TesseractEnginePool& pool = TesseractEnginePool::shared();
    addWords();
    recognise();
    ASSERT_TRUE(finish());
    EXPECT_GE(pool.idle(), 1);
    const int loads = pool.loads();
    recognise();
    ASSERT_TRUE(finish());
    EXPECT_EQ(pool.loads(), loads) << "the second batch loaded no engine";

    controller->waitUntilAllTasksAreFinished();
    controller.reset();
    EXPECT_EQ(pool.idle(), 0);
    VyrOCRWorkers::setLoadReader(nullptr);
    controller = std::make_unique<MainViewController>(manager);
}

TEST_F(TextRecognitionCommandsTest, EmptyDocumentGetsOnlyTheSummary) {
    queuetest::ScopedLogProbe log;
    controller->triggerOCR();
    drainEvents();
    int tasks = 0;
    controller->forEachTask([&](const std::shared_ptr<Task>& task) {
        ++tasks;
        EXPECT_TRUE(task->barrier());
    });
    EXPECT_LE(tasks, 1);
    ASSERT_TRUE(finish());
    EXPECT_GE(log->indexOf(VyrLogLevelDebug, "Task barrier end: Summarize"), 0);
}

// The bar counts the recognition and its summary as two steps and moves by the engine's
// fraction while the page is recognised; it hides when the batch is done.
TEST_F(TextRecognitionCommandsTest, ProgressBarMovesWithTheRecognition) {
    controller->show();
    addWords();
    recognise();
    ProgressIndicator* bar = controller->progressIndicator();
    // Every value the bar takes is seen: a small page is recognised faster than a poll comes.
    bool moved = false;
    auto seen = [&] {
        moved |= bar->maxValue() == 2 && bar->doubleValue() > 0 && bar->doubleValue() < 1;
    };
    seen();
    QObject::connect(bar, &QProgressBar::valueChanged, bar, seen);
    ASSERT_TRUE(finish());
    EXPECT_TRUE(moved) << "the bar stood between its ends while the page was recognised";
    EXPECT_TRUE(pumpEventsUntil([&] { return controller->progressBox()->isHidden(); }));
}

// Cancel stops the recognition at its next check: the page keeps the layer it had, and the
// batch still ends with its summary.
TEST_F(TextRecognitionCommandsTest, CancelDuringRecognitionKeepsThePreviousLayer) {
    const QString id = addWords();
    recognise();
    ASSERT_TRUE(finish());
    const auto page = manager->page(0);
    const auto layer = manager->meta(id)->foundPage;
    ASSERT_TRUE(layer);
    ASSERT_TRUE(page->string().contains("HELLO"));

    queuetest::ScopedLogProbe log;
    recognise();
    ASSERT_TRUE(waitForRunningRecognition());
    controller->doCancelAllTasks();
    ASSERT_TRUE(finish());

    EXPECT_EQ(manager->page(0), page);
    ASSERT_TRUE(manager->meta(id)->foundPage);
    EXPECT_EQ(manager->meta(id)->foundPage->jsonString(false), layer->jsonString(false));
    EXPECT_TRUE(log->contains("Manual cancel OCR"));
    EXPECT_FALSE(log->contains("OCR done, now insert page"));
    EXPECT_GE(log->indexOf(VyrLogLevelDebug, "Task barrier end: Summarize"), 0);
}

// A turn made while the page is recognised stays, and the layer lies on the ink of the
// turned page.
TEST_F(TextRecognitionCommandsTest, PageTurnedWhileRecognisedGetsTheLayerOnItsInk) {
    const QString id = addWords();
    recognise();
    ASSERT_TRUE(waitForRunningRecognition());
    manager->rotatePage(0, false);
    ASSERT_TRUE(finish());

    const auto meta = manager->meta(id);
    ASSERT_TRUE(meta && meta->foundPage);
    EXPECT_EQ(meta->rotation, 90);
    const auto saved = SmartPDFDocument::initWithData(*manager->documentData());
    ASSERT_TRUE(saved);
    const auto page = saved->page(0);
    EXPECT_EQ(page->rotation(), 90);
    for (const RenderedWord& word : text.words) {
        const std::vector<QPointF> centres = fixtures::shownCharacters(*page, word.text);
        ASSERT_EQ(centres.size(), size_t(word.text.size())) << word.text.toStdString();
        const QRectF ink = fixtures::inkShownTurnedRight(word.box, text.image.height(), 1);
        for (const QPointF& centre : centres)
            EXPECT_TRUE(ink.contains(centre)) << word.text.toStdString() << " at " << centre.x()
                                              << ", " << centre.y();
    }
}

// A page removed while it is recognised does not come back with its text.
TEST_F(TextRecognitionCommandsTest, PageRemovedWhileRecognisedDropsTheResult) {
    addWords();
    recognise();
    ASSERT_TRUE(waitForRunningRecognition());
    manager->deletePage(0);
    ASSERT_TRUE(finish());
    EXPECT_EQ(manager->pdfDoc()->pageCount(), 0);
    EXPECT_TRUE(manager->pagesMeta().empty());
}

enum class Kind { ImagePage, TextPageWithMode };

class TextRecognitionAgainTest : public TextRecognitionCommandsTest,
                                 public ::testing::WithParamInterface<Kind> {};

// Recognised again, a page's layer is replaced: the saved document holds each word once, also
// for a PDF page with text of its own.
TEST_P(TextRecognitionAgainTest, LayerIsReplacedNotAdded) {
    if (GetParam() == Kind::ImagePage) {
        addWords();
    } else {
        const QStringList ids =
            manager->insertDocument(SmartPDFDocument::initWithData(fixtures::textPdf({"HELLO WORLD"})));
        ASSERT_EQ(ids.size(), 1);
        ASSERT_TRUE(manager->store(ids.front(), [](SmartPDFPageMeta& meta) {
            meta.squeeze = squeezeMode(QStringLiteral("medium"));
        }));
    }
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        recognise();
        ASSERT_TRUE(finish());
        const QString saved = savedText();
        for (const QString word : {"HELLO", "WORLD"})
            EXPECT_EQ(saved.count(word), 1) << word.toStdString() << " in " << saved.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, TextRecognitionAgainTest,
                         ::testing::Values(Kind::ImagePage, Kind::TextPageWithMode),
                         [](const auto& info) {
                             return std::string(info.param == Kind::ImagePage ? "ImagePage"
                                                                              : "TextPageWithMode");
                         });

}  // namespace
