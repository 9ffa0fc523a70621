/*
 * Pins down which thread counts as the main one and where runOnMain runs its block: inline when it
 * is called there, through the event loop when a worker calls it while an application exists, and
 * one block at a time when there is no application. In the worker case the test thread has to pump
 * events, because it is the thread that must run the block. The case without an application counts
 * its failures and reports them through the exit code, since it ends its process itself.
 */
#include "SmartPDF/RunOnMain.h"

#include "SmartPDF/SmartPDFDocumentManager.h"
#include "support/Gate.h"
#include "support/PumpEvents.h"
#include "support/WithoutApplication.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

TEST(RunOnMain, OnTheMainThreadRunsAtOnce) {
    EXPECT_TRUE(isMainQueue());
    bool ran = false;
    runOnMain([&] {
        // Nested main steps run inline instead of waiting for themselves.
        runOnMain([&] { ran = true; });
    });
    EXPECT_TRUE(ran);
}

TEST(RunOnMain, FromAWorkerRunsOnTheMainThreadAndThenContinues) {
    std::atomic<bool> workerIsMain{true}, blockIsMain{false}, after{false};
    std::thread worker([&] {
        workerIsMain = isMainQueue();
        runOnMain([&] { blockIsMain = QThread::currentThread() == qApp->thread() && isMainQueue(); });
        after = true;
    });
    // Pumping has to come before the join: the worker waits in runOnMain until this thread has run
    // its block, so joining first would leave each waiting for the other.
    EXPECT_TRUE(fixtures::pumpEventsUntil([&] { return after.load(); }));
    worker.join();
    EXPECT_FALSE(workerIsMain);
    EXPECT_TRUE(blockIsMain);
}

TEST(RunOnMain, AsynchronousBlockOnTheMainQueueIsMain) {
    bool seen = false, done = false;
    QMetaObject::invokeMethod(qApp, [&] {
        seen = isMainQueue();
        done = true;
    }, Qt::QueuedConnection);
    EXPECT_TRUE(fixtures::pumpEventsUntil([&] { return done; }));
    EXPECT_TRUE(seen);
}

namespace {

// Without an application object there is no event loop to hop to: the thread that made the
// first manager is the main thread, a worker is not, and the main steps that workers ask for
// run one at a time.
[[noreturn]] void mainStepsWithoutApplication() {
    int failures = 0;
    auto check = [&](bool ok, const char* what) {
        if (ok) return;
        std::fprintf(stderr, "%s\n", what);
        ++failures;
    };
    check(QCoreApplication::instance() == nullptr, "an application object exists");
    SmartPDFDocumentManager manager;
    check(isMainQueue(), "the thread of the first manager is not the main thread");
    std::atomic<bool> workerIsMain{true};
    std::thread([&] { workerIsMain = isMainQueue(); }).join();
    check(!workerIsMain, "a worker counts as the main thread");

    fixtures::Gate firstInside;
    std::atomic<bool> firstRunning{false}, insideIsMain{false}, overlapped{false}, secondRan{false};
    std::thread first([&] {
        runOnMain([&] {
            firstRunning = true;
            insideIsMain = isMainQueue();
            firstInside.open();
            std::this_thread::sleep_for(std::chrono::milliseconds(300));  // room to cut in
            firstRunning = false;
        });
    });
    // The second thread starts only once the first step is known to be inside its block. If the
    // steps could overlap, the second would then still read firstRunning as true during the 300 ms
    // sleep.
    firstInside.wait();
    std::thread second([&] {
        runOnMain([&] {
            overlapped = firstRunning.load();
            secondRan = true;
        });
    });
    first.join();
    second.join();
    check(insideIsMain, "a main step on a worker does not count as on the main queue");
    check(secondRan, "the second main step did not run");
    check(!overlapped, "two main steps ran side by side");
    // _Exit leaves at once, without destroying `manager` or running exit handlers; code 0 means
    // that no check failed.
    std::_Exit(failures == 0 ? 0 : 1);
}

}  // namespace

TEST(RunOnMainDeathTest, WithoutAnApplicationTheFirstManagersThreadIsMainAndStepsTakeTurns) {
    fixtures::expectExitWithoutApplication(mainStepsWithoutApplication);
}
