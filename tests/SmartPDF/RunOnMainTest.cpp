#include "SmartPDF/RunOnMain.h"
#include "support/PumpEvents.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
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
