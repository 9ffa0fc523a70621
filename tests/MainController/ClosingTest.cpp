#include "MainController/MainViewController.h"
#include "Platform/MainQueue.h"
#include "SmartPDF/SmartPDFDocumentManager.h"
#include "support/Gate.h"
#include "support/PumpEvents.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using fixtures::pumpEventsUntil;

namespace {

// What the task bodies saw; outlives the controller.
struct Record {
    std::atomic<int> started{0};
    std::atomic<int> ended{0};
    std::atomic<int> sawCancel{0};
    std::atomic<int> ranAfterClose{0};
    std::atomic<bool> closed{false};
    fixtures::Gate running;
};

// A body like a page's text recognition: works in main steps until it is cancelled.
MainViewController::TaskBody recognition(Record& record, MainViewController* controller) {
    return [&record, controller](Task& task) {
        if (record.closed) ++record.ranAfterClose;
        ++record.started;
        record.running.open();
        while (!task.isCancelled()) {
            Platform::MainQueue::sync([controller] { (void)controller->progressTitleField()->text(); });
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ++record.sawCancel;
        // A last main block that reaches the controller, posted while the task still runs.
        Platform::MainQueue::async([controller] { (void)controller->statusLabel()->text(); });
        ++record.ended;
    };
}

class ClosingTest : public ::testing::Test {
protected:
    void SetUp() override {
        controller = new MainViewController(std::make_shared<SmartPDFDocumentManager>());
        controller->show();
        fixtures::drainEvents();
    }
    void TearDown() override { delete controller.data(); }

    QPointer<MainViewController> controller;
    Record record;
};

// Closing returns at once; the running tasks end at their cancellation check, the waiting ones
// never start, new ones are refused, and the chain goes only after the last task has ended.
TEST_F(ClosingTest, CloseCancelsWaitsWithoutBlockingAndThenLetsTheChainGo) {
    // Eight running (as many as the queue runs at once), the others waiting behind them.
    for (int i = 0; i < 8; ++i) controller->addTask("Text Recognition", recognition(record, controller));
    for (int i = 0; i < 12; ++i) controller->addTask("Waiting", recognition(record, controller));
    controller->addBarrierTask("Summarize", [this](Task&) { ++record.ranAfterClose; });
    ASSERT_TRUE(pumpEventsUntil([&] { return record.started == 8; }));

    int endedWhenDone = -1;
    controller->closeTasks([&] {
        endedWhenDone = record.ended;
        delete controller.data();
    });
    record.closed = true;
    EXPECT_TRUE(controller->isClosing());
    auto refused = controller->addTask("Late", [this](Task&) { ++record.ranAfterClose; });
    EXPECT_TRUE(refused->isCancelled());

    ASSERT_TRUE(pumpEventsUntil([&] { return controller.isNull(); }));
    EXPECT_EQ(endedWhenDone, record.started.load());
    EXPECT_EQ(record.sawCancel, record.started);
    EXPECT_EQ(record.ranAfterClose, 0);
    fixtures::drainEvents();  // the tasks' last main blocks find nothing to reach
}

TEST_F(ClosingTest, ClosingAnIdleChainTellsAtOnce) {
    bool done = false;
    controller->closeTasks([&] { done = true; });
    EXPECT_FALSE(done) << "told on the main thread's next turn, not inside the call";
    EXPECT_TRUE(pumpEventsUntil([&] { return done; }));
}

// Work scheduled from inside running tasks while the window closes: either it is refused or it
// ends before the chain goes; none runs after.
TEST_F(ClosingTest, TasksAddedFromWorkersDuringTheCloseNeverOutliveTheChain) {
    std::atomic<bool> destroyed{false};
    std::atomic<int> lateRuns{0};
    QObject::connect(controller, &QObject::destroyed, [&] { destroyed = true; });
    MainViewController* raw = controller;
    for (int i = 0; i < 4; ++i) {
        controller->addTask("Import", [&, raw](Task& task) {
            record.running.open();
            while (!task.isCancelled()) {
                raw->addTask("Text Recognition", [&](Task&) {
                    if (destroyed) ++lateRuns;
                });
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    }
    ASSERT_TRUE(record.running.wait());
    controller->closeTasks([&] { delete controller.data(); });
    ASSERT_TRUE(pumpEventsUntil([&] { return controller.isNull(); }));
    EXPECT_EQ(lateRuns, 0);
}

// A chain destroyed outright while a task runs waits for it, serving the main steps the task
// needs and nothing else.
TEST_F(ClosingTest, DestroyedWhileATaskRunsServesOnlyMainSteps) {
    controller->addTask("Text Recognition", recognition(record, controller));
    ASSERT_TRUE(record.running.wait());
    bool timerFired = false;
    QTimer::singleShot(0, [&] { timerFired = true; });
    delete controller.data();
    EXPECT_EQ(record.ended, 1);
    EXPECT_EQ(record.sawCancel, 1);
    EXPECT_FALSE(timerFired) << "no other event is delivered inside the destructor";
    fixtures::drainEvents();
    EXPECT_TRUE(timerFired);
}

}  // namespace
