#include "Kit/OCR/PageRecognition.h"
#include "Kit/OCR/VyrOCRWorkers.h"
#include "Platform/Image.h"
#include "SmartPDF/RunOnMain.h"
#include "SmartPDF/SmartPDFDocument.h"
#include "SmartPDF/SmartPDFDocumentManager.h"
#include "SmartPDF/SmartPDFPage.h"
#include "SmartPDF/SmartPDFPageMeta.h"
#include "support/PumpEvents.h"
#include "support/TextImage.h"
#include "support/TextLayerGeometry.h"

#include <QFile>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

namespace {

using fixtures::shownCharacters;

const std::vector<QStringList> kLines{{"HELLO", "WORLD"}, {"quick", "brown", "fox"}};

// Answers the recognition's polls; cancels from the given poll on, or once the engine has
// reported that it is done.
class Probe : public VyrOCRProtocol {
public:
    bool isCancelledOCR() override {
        const int poll = ++polls;
        return (cancelAtPoll > 0 && poll >= cancelAtPoll) || (cancelWhenDone && done);
    }
    void progressOCR(const VyrOCRProgressInfo& info) override {
        if (info.progress >= 100) done = true;
        if (onProgress) onProgress();
    }
    int cancelAtPoll = 0;
    bool cancelWhenDone = false;
    std::function<void()> onProgress;
    std::atomic<int> polls{0};
    std::atomic<bool> done{false};
};

enum class Source { Image, PdfPage };

// A document of one page showing rendered words: either a page added from the image (one
// pixel per point), or a PDF page of a wide scan at 300 dpi, which recognition renders into a
// square.
class PageRecognitionTest : public ::testing::Test {
protected:
    void add(Source source) {
        if (source == Source::Image) {
            text = renderText(kLines, 40);
            scale = 1;
            id = manager.insertImage(Platform::Image(text.image, QSizeF(text.image.size())),
                                     SmartPDFPageMeta());
        } else {
            text = renderText(kLines, 40, QSize(2400, 400));
            scale = 72.0 / 300.0;
            auto page = SmartPDFPage::initWithImage(
                Platform::Image(text.image, QSizeF(text.image.size()) * scale));
            ASSERT_TRUE(page);
            id = manager.addPage(page);
        }
    }

    // Recognises the page on a worker thread while the main thread serves its main steps.
    PageRecognition::Outcome recognise(VyrOCRProtocol* delegate) {
        std::atomic<bool> finished{false};
        PageRecognition::Outcome outcome{};
        std::thread worker([&] {
            PageRecognition recognition(manager);
            recognition.setLanguages(QStringLiteral("eng"));
            outcome = recognition.performOCR(id, delegate);
            finished = true;
        });
        const bool done = fixtures::pumpEventsUntil([&] { return finished.load(); }, 60000);
        worker.join();
        EXPECT_TRUE(done);
        return outcome;
    }

    // The page as saved and read back.
    std::shared_ptr<SmartPDFPage> savedPage() {
        const auto data = manager.documentData();
        if (!data) return nullptr;
        auto doc = SmartPDFDocument::initWithData(*data);
        return doc ? doc->page(0) : nullptr;
    }

    TextImage text;
    double scale = 1;  // points per pixel of the rendered words
    SmartPDFDocumentManager manager;
    QString id;
};

TEST_F(PageRecognitionTest, RecognisedPageIsSavedWithTheRenderedWords) {
    add(Source::Image);
    EXPECT_EQ(recognise(nullptr), PageRecognition::Outcome::Stored);
    const auto meta = manager.meta(id);
    ASSERT_TRUE(meta && meta->foundPage && meta->foundPage->items);
    const auto page = savedPage();
    ASSERT_TRUE(page);
    for (const RenderedWord& word : text.words)
        EXPECT_TRUE(page->string().contains(word.text))
            << word.text.toStdString() << " in " << page->string().toStdString();
}

class PageRecognitionTurnTest : public PageRecognitionTest,
                                public ::testing::WithParamInterface<Source> {};

TEST_P(PageRecognitionTurnTest, PageTurnedWhileRecognisedEndsTurnedWithTheTextOnTheInk) {
    add(GetParam());
    Probe probe;
    std::atomic<bool> turned{false};
    // A quarter turn to the right, made by the main thread while the engine works.
    probe.onProgress = [&] {
        if (!turned.exchange(true)) runOnMain([&] { manager.rotatePage(0, false); });
    };
    EXPECT_EQ(recognise(&probe), PageRecognition::Outcome::Stored);
    ASSERT_TRUE(turned);

    const auto meta = manager.meta(id);
    ASSERT_TRUE(meta && meta->foundPage);
    EXPECT_EQ(meta->rotation, 90);
    const auto page = savedPage();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->rotation(), 90);

    for (const RenderedWord& word : text.words) {
        const std::vector<QPointF> centres = shownCharacters(*page, word.text);
        ASSERT_EQ(centres.size(), size_t(word.text.size())) << word.text.toStdString();
        const QRectF ink = fixtures::inkShownTurnedRight(word.box, text.image.height(), scale);
        for (size_t i = 0; i < centres.size(); ++i) {
            EXPECT_TRUE(ink.contains(centres[i]))
                << word.text.toStdString() << " character " << i << " at " << centres[i].x()
                << ", " << centres[i].y();
            // The layer reads along the turned words: downwards on the page as shown.
            if (i > 0) {
                EXPECT_GT(centres[i].y(), centres[i - 1].y()) << word.text.toStdString();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sources, PageRecognitionTurnTest,
                         ::testing::Values(Source::Image, Source::PdfPage),
                         [](const auto& info) {
                             return std::string(info.param == Source::Image ? "Image" : "PdfPage");
                         });

struct CancelCase {
    const char* name;
    int atPoll;  // 0: not by poll
    bool whenEngineDone;
};

class PageRecognitionCancelTest : public PageRecognitionTest,
                                  public ::testing::WithParamInterface<CancelCase> {};

TEST_P(PageRecognitionCancelTest, StoresNothing) {
    add(Source::Image);
    const auto before = manager.page(0);
    Probe probe;
    probe.cancelAtPoll = GetParam().atPoll;
    probe.cancelWhenDone = GetParam().whenEngineDone;
    EXPECT_EQ(recognise(&probe), PageRecognition::Outcome::Cancelled);
    EXPECT_EQ(manager.page(0), before);
    const auto meta = manager.meta(id);
    ASSERT_TRUE(meta);
    EXPECT_FALSE(meta->foundPage);
}

INSTANTIATE_TEST_SUITE_P(
    Cancel, PageRecognitionCancelTest,
    ::testing::Values(CancelCase{"BeforeTheImage", 1, false}, CancelCase{"BeforeTheEngine", 2, false},
                      CancelCase{"WhileTheEngineRuns", 3, false}, CancelCase{"AfterTheEngine", 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A skewed scan read on the cores of idle workers: the boxes of its skewed blocks overlap, and
// the words in two of them are kept once. Skipped without the corpus.
TEST_F(PageRecognitionTest, SkewedScanReadOnIdleCoresKeepsEachWordOnce) {
    const QString corpus = qEnvironmentVariable("QUILLO_CORPUS_DIR", QStringLiteral(QUILLO_CORPUS_DIR));
    const QString path = corpus + QStringLiteral("/scans/rotated_skew.pdf");
    if (!QFile::exists(path)) GTEST_SKIP() << "no corpus at " << corpus.toStdString();
    if (QThread::idealThreadCount() < 2) GTEST_SKIP() << "needs 2 processors";
    ASSERT_TRUE(manager.load(QUrl::fromLocalFile(path)));
    id = manager.pagesMeta().front().id();
    auto wordCount = [&] {
        EXPECT_EQ(recognise(nullptr), PageRecognition::Outcome::Stored);
        const auto meta = manager.meta(id);
        return meta && meta->foundPage && meta->foundPage->items ? meta->foundPage->items->size() : 0;
    };
    const std::size_t alone = wordCount();
    ASSERT_GT(alone, 500u);

    VyrOCRWorkers::setLoadReader([] { return 0.0; });
    std::size_t shared = 0;
    {
        const VyrOCRWorkers workers(8);
        shared = wordCount();
    }
    VyrOCRWorkers::setLoadReader(nullptr);
    EXPECT_NEAR(double(shared), double(alone), alone * 0.02);
}

TEST_F(PageRecognitionTest, RemovedPageIsNotRecognised) {
    add(Source::Image);
    manager.deletePage(0);
    EXPECT_EQ(recognise(nullptr), PageRecognition::Outcome::NoRecord);
    EXPECT_EQ(manager.pdfDoc()->pageCount(), 0);
}

}  // namespace
