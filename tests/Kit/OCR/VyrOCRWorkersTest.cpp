#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <barrier>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "Kit/OCR/LogProbe.h"
#include "Kit/OCR/TesseractEnginePool.h"
#include "Kit/OCR/VyrOCR.h"
#include "Kit/OCR/VyrOCRSettings.h"
#include "Kit/OCR/VyrOCRWorkers.h"
#include "Platform/UserDefaults.h"
#include "support/TextImage.h"

namespace {

// The machine's load as the workers read it, for the time of a test.
struct Load {
    explicit Load(double load) {
        VyrOCRWorkers::setLoadReader([load] { return load; });
    }
    ~Load() { VyrOCRWorkers::setLoadReader(nullptr); }
};
constexpr double kBusy = 1e6;
constexpr double kIdle = 0;

std::optional<VyrOCRResult> recognise(const QImage& image, VyrOCRProtocol* delegate = nullptr) {
    VyrOCR ocr;
    ocr.setLanguages("eng");
    return ocr.performWithImage(image, delegate);
}

QStringList texts(const std::vector<VyrOCRWord>& words) {
    QStringList list;
    for (const VyrOCRWord& word : words) list << word.text;
    return list;
}

// The recognition's threads as the delegate sees them: which threads poll for cancellation,
// which ones are told the progress. With a number of threads to wait for, the polls wait a
// little until that many polled; with `cancel`, it cancels once they have.
class ThreadProbe : public VyrOCRProtocol {
public:
    explicit ThreadProbe(std::size_t threads = 0, bool cancel = false)
        : threads_(threads), cancel_(cancel) {}
    bool isCancelledOCR() override {
        std::unique_lock lock(mutex_);
        polling_.insert(std::this_thread::get_id());
        if (threads_ == 0) return false;
        polled_.notify_all();
        // On a busy machine one engine could read every block before a second one starts: each
        // poll waits a little for the other threads (20 s in all at most), so that they find
        // blocks left to read. The polls before the others are given their blocks wait too,
        // which is why no single poll waits long.
        using namespace std::chrono;
        const auto start = steady_clock::now();
        polled_.wait_until(lock, start + std::min(milliseconds(200), waitLeft_),
                           [this] { return polling_.size() >= threads_; });
        waitLeft_ -= std::min(waitLeft_, duration_cast<milliseconds>(steady_clock::now() - start));
        return cancel_ && polling_.size() >= threads_;
    }
    void progressOCR(const VyrOCRProgressInfo& info) override {
        std::lock_guard lock(mutex_);
        told_.insert(std::this_thread::get_id());
        last_ = info.progress;
    }
    std::set<std::thread::id> polling() const {
        std::lock_guard lock(mutex_);
        return polling_;
    }
    std::set<std::thread::id> told() const {
        std::lock_guard lock(mutex_);
        return told_;
    }
    double last() const {
        std::lock_guard lock(mutex_);
        return last_;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable polled_;
    std::chrono::milliseconds waitLeft_{20000};
    std::set<std::thread::id> polling_, told_;
    std::size_t threads_;
    bool cancel_;
    double last_ = -1;
};

// A page of several blocks of text: a heading across, two columns, a line at the foot.
QImage blockPage(std::vector<RenderedWord>* words = nullptr) {
    QImage page(2400, 1800, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    auto place = [&](const std::vector<QStringList>& lines, QPoint at) {
        const TextImage text = renderText(lines, 36, QSize(), QPoint(0, 0));
        painter.drawImage(at, text.image);
        if (words)
            for (RenderedWord word : text.words) {
                word.box.translate(at);
                words->push_back(word);
            }
    };
    place({{"Report", "on", "the", "harbour"}}, QPoint(700, 100));
    place({{"Ships", "arrived", "early"}, {"and", "left", "before", "noon"}, {"with", "grain"}},
          QPoint(150, 400));
    place({{"Cranes", "moved", "timber"}, {"while", "gulls", "circled"}, {"over", "sheds"}},
          QPoint(1300, 400));
    place({{"Printed", "in", "autumn"}}, QPoint(150, 1500));
    painter.end();
    return page;
}

class WorkersTest : public ::testing::Test {
protected:
    TesseractEnginePool& pool = TesseractEnginePool::shared();
    const QImage image = renderText({{"quick", "brown", "fox"}}).image;
};

// A queue's engines outlive the threads that loaded them: the next batch loads none.
TEST_F(WorkersTest, EnginesStayWhileAQueueIsHeld) {
    const Load busy(kBusy);
    {
        const VyrOCRWorkers workers(2);
        std::thread([&] { ASSERT_TRUE(recognise(image)); }).join();
        const int loaded = pool.loads();
        EXPECT_EQ(pool.idle(), 1);
        std::thread([&] { ASSERT_TRUE(recognise(image)); }).join();
        EXPECT_EQ(pool.loads(), loaded) << "the second thread took the first one's engine";
    }
    EXPECT_EQ(pool.idle(), 0) << "the queue went, and its engines with it";
}

TEST_F(WorkersTest, AtMostOneIdleEngineStaysPerWorker) {
    const Load busy(kBusy);
    const VyrOCRWorkers workers(2);
    std::barrier start(4);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            start.arrive_and_wait();
            EXPECT_TRUE(recognise(image));
        });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(pool.idle(), 2);
}

TEST_F(WorkersTest, WithoutAQueueNoEngineStays) {
    ASSERT_TRUE(recognise(image));
    EXPECT_EQ(pool.idle(), 0);
}

struct LendCase {
    const char* name;
    int held;     // workers of the queues
    int pages;    // pages in recognition, the one asking included
    double load;  // the machine's
    int lent;     // cores lent to the page asking for 7
};

class Lending : public ::testing::TestWithParam<LendCase> {};

TEST_P(Lending, GivesAPageItsShareOfTheIdleWorkers) {
    const LendCase& c = GetParam();
    if (QThread::idealThreadCount() < 8) GTEST_SKIP() << "needs 8 processors";
    const Load load(c.load);
    const VyrOCRWorkers workers(c.held);
    std::vector<std::unique_ptr<std::thread>> others;
    std::barrier ready(c.pages), done(c.pages);
    for (int p = 1; p < c.pages; ++p)
        others.push_back(std::make_unique<std::thread>([&] {
            const VyrOCRWorkers::Page page;
            ready.arrive_and_wait();
            done.arrive_and_wait();
        }));
    const VyrOCRWorkers::Page page;
    ready.arrive_and_wait();
    const int lent = VyrOCRWorkers::lend(7);
    EXPECT_EQ(lent, c.lent);
    VyrOCRWorkers::giveBack(lent);
    done.arrive_and_wait();
    for (auto& other : others) other->join();
}

INSTANTIATE_TEST_SUITE_P(
    VyrOCRWorkersTest, Lending,
    ::testing::Values(LendCase{"AlonePageTakesEveryIdleWorker", 8, 1, kIdle, 7},
                      LendCase{"FourPagesShareFourIdleWorkers", 8, 4, kIdle, 1},
                      LendCase{"AsManyPagesAsWorkers", 8, 8, kIdle, 0},
                      LendCase{"NoQueue", 0, 1, kIdle, 0}, LendCase{"BusyMachine", 8, 1, kBusy, 0},
                      LendCase{"OnlyTheMachinesFreeProcessors", 8, 1,
                               double(QThread::idealThreadCount() - 3), 3}),
    [](const auto& info) { return std::string(info.param.name); });

// A page alone on the machine is read by several engines side by side, and gives the words
// the page gives read by one, in the same order and at the same places.
TEST(VyrOCRWorkersLanes, LonePageIsReadOnIdleCoresAsItReadsAlone) {
    if (QThread::idealThreadCount() < 2) GTEST_SKIP() << "needs 2 processors";
    std::vector<RenderedWord> rendered;
    const QImage page = blockPage(&rendered);
    ThreadProbe alone;
    const auto single = recognise(page, &alone);
    ASSERT_TRUE(single);
    ASSERT_EQ(alone.polling().size(), 1u);

    const Load idle(kIdle);
    const VyrOCRWorkers workers(8);
    ThreadProbe shared(2);
    const auto lanes = recognise(page, &shared);
    ASSERT_TRUE(lanes);
    EXPECT_GT(shared.polling().size(), 1u) << "read on more than one thread";
    EXPECT_EQ(shared.told(), std::set<std::thread::id>{std::this_thread::get_id()})
        << "the progress is told on the calling thread only";
    EXPECT_EQ(shared.last(), 100);

    QStringList all;
    for (const RenderedWord& word : rendered) all << word.text;
    EXPECT_EQ(texts(single->words).size(), all.size());
    ASSERT_EQ(texts(lanes->words).join(' ').toStdString(),
              texts(single->words).join(' ').toStdString());
    for (size_t i = 0; i < lanes->words.size(); ++i) {
        SCOPED_TRACE(lanes->words[i].text.toStdString());
        EXPECT_NEAR(lanes->words[i].box.left(), single->words[i].box.left(), 1);
        EXPECT_NEAR(lanes->words[i].box.top(), single->words[i].box.top(), 1);
        EXPECT_NEAR(lanes->words[i].box.right(), single->words[i].box.right(), 1);
        EXPECT_NEAR(lanes->words[i].box.bottom(), single->words[i].box.bottom(), 1);
    }
}

TEST(VyrOCRWorkersLanes, CancellingStopsEveryEngine) {
    if (QThread::idealThreadCount() < 2) GTEST_SKIP() << "needs 2 processors";
    const Load idle(kIdle);
    const VyrOCRWorkers workers(8);
    ThreadProbe cancelling(2, true);  // once a second engine reads
    EXPECT_FALSE(recognise(blockPage(), &cancelling));
    EXPECT_GE(cancelling.polling().size(), 2u);
}

// Language data that Tesseract cannot load is reported once, not for every page.
TEST(VyrOCRWorkersErrors, LanguagesThatDoNotLoadAreReportedOnce) {
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    QFile broken(data.path() + "/qqx.traineddata");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not language data");
    broken.close();
    const QByteArray before = qgetenv("TESSDATA_PREFIX");
    qputenv("TESSDATA_PREFIX", data.path().toLocal8Bit());
    VyrOCRSettings::setLanguages("qqx");  // what was looked up for the old folder goes

    LogProbe errors(VyrLogLevelError);
    const QImage image = renderText({{"quick"}}).image;
    for (int page = 0; page < 3; ++page) {
        VyrOCR ocr;
        EXPECT_FALSE(ocr.performWithImage(image, nullptr));
    }
    EXPECT_EQ(errors.lines().size(), 1u) << errors.all();

    if (before.isEmpty())
        qunsetenv("TESSDATA_PREFIX");
    else
        qputenv("TESSDATA_PREFIX", before);
    VyrOCRSettings::setLanguages("eng");
    Platform::UserDefaults::standard().removeObject("languages");
}

}  // namespace
