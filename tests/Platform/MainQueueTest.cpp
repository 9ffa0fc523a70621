/*
 * Exercises running blocks on the main thread from the main thread itself and from workers. Here
 * the test body is the main thread, so queued blocks run only while it pumps events. Tests whose
 * workers call sync must therefore pump until the worker reports it is done, and only then join
 * it; joining first would leave both threads waiting for each other.
 */
#include "Platform/MainQueue.h"
#include "support/PumpEvents.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

using Platform::MainQueue;

TEST(MainQueue, MainThreadIsTheApplicationThread) {
    EXPECT_TRUE(MainQueue::isMainThread());
    // Starts as the opposite of the expected value, so a missing write would fail the test.
    std::atomic<bool> onWorker{true};
    std::thread([&] { onWorker = MainQueue::isMainThread(); }).join();
    EXPECT_FALSE(onWorker);
}

TEST(MainQueue, SyncOnMainRunsInline) {
    bool ran = false;
    // On the main thread the block must run directly: queueing it and waiting would block the one
    // thread able to run it.
    MainQueue::sync([&] { ran = true; });
    EXPECT_TRUE(ran);
}

TEST(MainQueue, AsyncRunsLaterOnMain) {
    bool ran = false;
    MainQueue::async([&] { ran = MainQueue::isMainThread(); });
    // Nothing has pumped events yet, so the block must still be pending.
    EXPECT_FALSE(ran);
    EXPECT_TRUE(fixtures::pumpEventsUntil([&] { return ran; }));
}

TEST(MainQueue, SyncFromWorkerWaitsForEarlierBlocks) {
    std::vector<int> order;  // touched on the main thread only
    std::atomic<bool> workerDone{false};
    std::atomic<bool> ranOnMain{false};
    MainQueue::async([&] { order.push_back(1); });
    MainQueue::async([&] { order.push_back(2); });
    // The worker starts after both async calls, so its own block queues behind them and 3 comes
    // last.
    std::thread worker([&] {
        MainQueue::sync([&] {
            ranOnMain = MainQueue::isMainThread();
            order.push_back(3);
        });
        workerDone = true;
    });
    EXPECT_TRUE(fixtures::pumpEventsUntil([&] { return workerDone.load(); }));
    worker.join();
    EXPECT_TRUE(ranOnMain);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(MainQueue, SyncRethrowsOnTheCaller) {
    std::atomic<bool> caught{false}, done{false};
    std::thread worker([&] {
        try {
            // The exception is thrown on the main thread but must surface in the worker that
            // called sync, where it can be caught.
            MainQueue::sync([] { throw std::runtime_error("boom"); });
        } catch (const std::runtime_error&) {
            caught = true;
        }
        done = true;
    });
    EXPECT_TRUE(fixtures::pumpEventsUntil([&] { return done.load(); }));
    worker.join();
    EXPECT_TRUE(caught);
}

// Blocks from many workers all run on the main thread, one at a time, each worker's own
// blocks in its order.
TEST(MainQueue, ManyWorkersSerialize) {
    constexpr int kWorkers = 8, kBlocks = 50;
    std::vector<std::vector<int>> seen(kWorkers);
    // Plain ints are enough because only blocks on the main thread touch them. Should one block
    // start inside another, inside would reach 2 and maxInside would record it.
    int inside = 0, maxInside = 0;
    std::atomic<int> finished{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w)
        workers.emplace_back([&, w] {
            for (int i = 0; i < kBlocks; ++i)
                MainQueue::sync([&, w, i] {
                    ++inside;
                    maxInside = std::max(maxInside, inside);
                    seen[size_t(w)].push_back(i);
                    --inside;
                });
            ++finished;
        });
    EXPECT_TRUE(fixtures::pumpEventsUntil([&] { return finished == kWorkers; }));
    for (auto& t : workers) t.join();
    EXPECT_EQ(maxInside, 1);
    for (const auto& s : seen) {
        ASSERT_EQ(s.size(), size_t(kBlocks));
        // Sync returns only after its block has run, so each worker's 50 numbers must arrive as 0
        // to 49.
        for (int i = 0; i < kBlocks; ++i) EXPECT_EQ(s[size_t(i)], i);
    }
}
