/*
 * Checks which thread VyrQueue and VyrAsync run a block on and whether the caller waits for it.
 * Blocks sent from a worker to the main thread run there only while events are processed, so these
 * tests start a worker, turn the event loop with spinUntil, and join afterwards. The VyrAsync
 * tests use the shared background pool and wait for it to drain before they read results.
 */
#include "Kit/VyrAsync.h"
#include "Kit/VyrQueue.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <set>
#include <thread>

namespace {

// Runs the main event loop until `done` or a few seconds passed.
bool spinUntil(const std::function<bool()>& done) {
    // The condition is evaluated once more after the loop, so something that became true during
    // the last round still counts.
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

}  // namespace

TEST(VyrQueueTest, IsMainOnlyOnTheMainThread) {
    EXPECT_TRUE(VyrQueue::isMain());
    // Starts as true so that a thread that wrote nothing would fail the test.
    bool onWorker = true;
    std::thread([&] { onWorker = VyrQueue::isMain(); }).join();
    EXPECT_FALSE(onWorker);
}

TEST(VyrQueueTest, MainRunsInlineOnTheMainThread) {
    bool ran = false;
    // No events are processed here, so ran can be true only if the block ran within the call.
    VyrQueue::main([&] { ran = VyrQueue::isMain(); });
    EXPECT_TRUE(ran);
}

TEST(VyrQueueTest, MainFromAWorkerRunsOnMainAndReturnsAfterIt) {
    std::atomic<bool> finished{false};
    bool blockOnMain = false;
    bool blockDoneBeforeReturn = false;
    std::thread worker([&] {
        bool blockDone = false;
        VyrQueue::main([&] {
            blockOnMain = VyrQueue::isMain();
            // The pause gives a call that does not wait time to return too early, which the copy
            // of blockDone would then reveal.
            QThread::msleep(20);
            blockDone = true;
        });
        blockDoneBeforeReturn = blockDone;
        finished = true;
    });
    // Must come before the join: the worker is waiting for the main thread to run its block, and
    // joining first would leave both waiting for each other.
    EXPECT_TRUE(spinUntil([&] { return finished.load(); }));
    worker.join();
    EXPECT_TRUE(blockOnMain);
    EXPECT_TRUE(blockDoneBeforeReturn);
}

TEST(VyrQueueTest, ExceptionOfTheBlockReachesTheCaller) {
    std::atomic<bool> finished{false};
    std::string caught;
    std::thread worker([&] {
        try {
            // Thrown on the main thread and caught on the worker, so main has to carry the
            // exception across threads.
            VyrQueue::main([] { throw std::runtime_error("no page"); });
        } catch (const std::exception& e) {
            caught = e.what();
        }
        finished = true;
    });
    EXPECT_TRUE(spinUntil([&] { return finished.load(); }));
    worker.join();
    EXPECT_EQ(caught, "no page");
}

TEST(VyrQueueTest, AsyncMainReturnsAtOnce) {
    bool ran = false;
    // With true as second argument the block is queued even on the main thread, and runs once
    // spinUntil processes events.
    VyrQueue::main([&] { ran = true; }, true);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(spinUntil([&] { return ran; }));
}

TEST(VyrAsyncTest, RunsLaterOnAnotherThreadAndReturnsAtOnce) {
    std::promise<void> release;
    // A shared_future can be copied into the block, which a plain future cannot.
    std::shared_future<void> gate = release.get_future().share();
    std::promise<bool> onMain;
    VyrAsync::async([gate, &onMain] {
        gate.wait();  // returns only after async: the caller did not wait for the block
        onMain.set_value(VyrQueue::isMain());
    });
    release.set_value();
    auto answer = onMain.get_future();
    ASSERT_EQ(answer.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_FALSE(answer.get());
}

TEST(VyrAsyncTest, ManyBlocksShareASmallPool) {
    std::mutex mutex;
    std::set<std::thread::id> threads;
    std::atomic<int> done{0};
    for (int i = 0; i < 64; ++i)
        VyrAsync::async([&] {
            {
                std::lock_guard lock(mutex);
                threads.insert(std::this_thread::get_id());
            }
            QThread::msleep(1);
            ++done;
        });
    // The blocks refer to local variables, so they must have finished before the set is read and
    // before the test ends.
    ASSERT_TRUE(VyrAsync::waitForDone(5000));
    EXPECT_EQ(done, 64);
    EXPECT_LE(threads.size(), size_t(VyrAsync::maxThreadCount()));
    EXPECT_LE(VyrAsync::maxThreadCount(), 4);
}

TEST(VyrAsyncTest, ThrowingBlockDoesNotStopThePool) {
    // An exception that left a thread's function would end the process, so the pool has to catch
    // it and go on to the next block.
    VyrAsync::async([] { throw std::runtime_error("background fault"); });
    std::atomic<bool> ran{false};
    VyrAsync::async([&] { ran = true; });
    ASSERT_TRUE(VyrAsync::waitForDone(5000));
    EXPECT_TRUE(ran);
}
