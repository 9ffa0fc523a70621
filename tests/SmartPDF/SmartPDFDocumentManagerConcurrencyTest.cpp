#include "ManagerFixture.h"

#include "support/Gate.h"
#include "support/PumpEvents.h"

#include <QImage>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <random>
#include <thread>
#include <tuple>

namespace {

// What the document holds: per index the record's id, the page and a field the workers set.
using Entry = std::tuple<QString, SmartPDFPage*, int>;
using State = std::vector<Entry>;

// Eight workers replace pages of records they pick by id while the main thread removes,
// moves, undoes and redoes. Each page object is made for one record, so a page standing at a
// record of another id means a replacement landed at the wrong record. The history of states
// after each change lets every undo be checked against the state before the change it undid.
class ConcurrencyTest : public ManagerTest {
protected:
    static constexpr int kWorkers = 8;
    static constexpr int kReplacementsPerWorker = 25;
    static constexpr int kInitialPages = 12;

    State state() const {
        State s;
        auto records = manager.pagesMeta();
        auto doc = manager.pdfDoc();
        for (size_t i = 0; i < records.size(); ++i)
            s.emplace_back(records[i].id(), doc->page(int(i)).get(), records[i].textRotation);
        return s;
    }

    void checkOwners(const State& s) {
        std::lock_guard lock(ownersLock);
        ASSERT_EQ(s.size(), size_t(count()));
        for (const auto& [id, page, marker] : s) {
            auto it = owners.find(page);
            ASSERT_NE(it, owners.end()) << "a page nobody made";
            EXPECT_EQ(it->second, id) << "a page landed at a wrong record";
        }
    }

    std::mutex ownersLock;
    std::map<SmartPDFPage*, QString> owners;
};

TEST_F(ConcurrencyTest, WorkersReplaceWhileTheMainThreadRemovesMovesAndUndoes) {
    constexpr int kPool = kWorkers * kReplacementsPerWorker;
    std::vector<std::string> texts;
    for (int i = 0; i < kInitialPages + kPool; ++i) texts.push_back("Page " + std::to_string(i));
    auto source = document(texts);
    ASSERT_TRUE(source);

    auto initial = std::make_shared<SmartPDFDocument>();
    for (int i = 0; i < kInitialPages; ++i) initial->insertPage(source->page(i), i);
    manager.insertDocument(initial);
    for (const auto& [id, page, marker] : state()) owners[page] = id;
    undo.removeAllActions();

    std::vector<State> history{state()}, redone;
    auto observer = Platform::NotificationCenter::defaultCenter().addObserver(
        SmartPDFDocumentContentChanged, nullptr, [&](const Platform::Notification&) {
            // Undo and redo are checked where they are called.
            if (undo.isUndoing() || undo.isRedoing()) return;
            history.push_back(state());
            redone.clear();
        });

    std::atomic<int> finished{0};
    std::atomic<int> nextPage{kInitialPages};
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w)
        workers.emplace_back([&, w] {
            std::mt19937 random(unsigned(w) + 1);
            for (int r = 0; r < kReplacementsPerWorker; ++r) {
                auto records = manager.pagesMeta();  // read while the main thread changes it
                if (records.empty()) continue;
                const QString id = records[random() % records.size()].id();
                const qint64 index = manager.index(id);
                std::optional<SmartPDFPageMeta> meta = manager.meta(id);
                if (!meta) continue;
                meta->textRotation = w * 1000 + r;
                auto page = source->page(nextPage++);
                {
                    std::lock_guard lock(ownersLock);
                    owners[page.get()] = id;
                }
                manager.replace(index, page, *meta, false);
                manager.page(index);  // more reads from this side
            }
            ++finished;
        });

    std::mt19937 random(99);
    int undos = 0, redos = 0, removals = 0, moves = 0;
    // Main-thread changes go on a while after the workers are done, so that every kind of
    // change happens also when the workers were quick.
    for (int turn = 0; finished < kWorkers || turn < 120; ++turn) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        const State before = state();
        checkOwners(before);
        switch (random() % 4) {
        case 0:
            if (count() > 4) {
                manager.remove(qint64(random() % unsigned(count())));
                ++removals;
            }
            break;
        case 1: {
            // A move as the thumbnail list makes it: a removal and an insertion in one group.
            const qint64 from = random() % unsigned(count());
            manager.group([&] {
                auto page = manager.page(from);
                auto meta = *manager.meta(from);
                manager.remove(from);
                manager.insert(page, qint64(random() % unsigned(count() + 1)), meta);
            });
            ++moves;
            break;
        }
        case 2:
            if (history.size() > 1 && undo.undo()) {
                ++undos;
                EXPECT_EQ(state(), history[history.size() - 2]) << "undo restores the state";
                redone.push_back(history.back());
                history.pop_back();
            }
            break;
        case 3:
            if (!redone.empty() && undo.redo()) {
                ++redos;
                EXPECT_EQ(state(), redone.back()) << "redo restores the state";
                history.push_back(redone.back());
                redone.pop_back();
            }
            break;
        }
        if (HasFailure()) break;
    }
    EXPECT_TRUE(fixtures::pumpEventsUntil([&] { return finished == kWorkers; }));
    for (auto& t : workers) t.join();
    fixtures::drainEvents();
    checkOwners(state());

    // Everything undoes back to the start, one state at a time.
    while (history.size() > 1) {
        ASSERT_TRUE(undo.undo());
        history.pop_back();
        ASSERT_EQ(state(), history.back());
        checkOwners(state());
    }
    Platform::NotificationCenter::defaultCenter().removeObserver(observer);
    EXPECT_GT(removals + moves, 0);
    EXPECT_GT(undos, 0);
}

// A page built on a worker is handed to the delegate while the main thread lets the delegate
// go: the delegate goes only once the call has ended.
struct CallWatch {
    fixtures::Gate inside;
    fixtures::Gate release;
};
CallWatch* g_watch = nullptr;  // not a member: the delegate may be gone when it is read

class BlockingDelegate : public SmartPDFDocumentManagerDelegate {
public:
    void documentDidChange() override {}
    void didBuildPage(const std::shared_ptr<SmartPDFPage>&) override {
        g_watch->inside.open();
        g_watch->release.wait();
    }
};

TEST_F(ManagerTest, DelegateGoingAwayWaitsForACallOnAWorker) {
    CallWatch watch;
    g_watch = &watch;
    auto* blocking = new BlockingDelegate;
    manager.setDelegate(blocking);
    SmartPDFPageMeta record;
    QImage pixels(10, 10, QImage::Format_RGB32);
    pixels.fill(Qt::gray);
    record.originalImage = Platform::Image(pixels, QSizeF(10, 10));

    std::thread worker([&] { EXPECT_TRUE(manager.buildPage(record)); });
    ASSERT_TRUE(watch.inside.wait());
    std::atomic<bool> destroyed{false}, destroyedWhileCalled{false};
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        destroyedWhileCalled = destroyed.load();
        watch.release.open();
    });
    delete blocking;  // here, on the main thread, as a window closes
    destroyed = true;
    releaser.join();
    worker.join();
    EXPECT_FALSE(destroyedWhileCalled) << "the delegate went away during its call";
    EXPECT_EQ(manager.delegate(), nullptr);
    g_watch = nullptr;
}

}  // namespace
