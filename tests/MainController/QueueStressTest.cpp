#include "MainController/ProgressIndicator.h"
#include "MainController/QueueViewController.h"
#include "SmartPDF/RunOnMain.h"
#include "SmartPDF/SmartPDFDocumentManager.h"
#include "support/PumpEvents.h"

#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <thread>

using fixtures::drainEvents;
using fixtures::pumpEventsUntil;

// A thousand tasks with barriers and cancels mixed in, some bodies hopping onto the main thread
// and scheduling more work from there: the batch runs out, the bar is reset.
TEST(QueueStress, ThousandTasksWithBarriersAndCancelsRunToTheEnd) {
    auto manager = std::make_shared<SmartPDFDocumentManager>();
    QueueViewController controller(manager);
    controller.show();
    drainEvents();

    std::mt19937 random(7);
    std::atomic<int> bodies{0}, barriers{0}, scheduledInside{0};
    std::vector<std::shared_ptr<Task>> all;
    for (int i = 0; i < 1000; ++i) {
        int kind = int(random() % 20);
        if (kind == 0) {
            all.push_back(controller.addBarrierTask("Summarize", [&](Task&) {
                ++barriers;
                controller.summarize();
            }));
        } else {
            all.push_back(controller.addTask("Work", [&, i](Task& task) {
                ++bodies;
                task.progressOCR(VyrOCRProgressInfo{double(i % 100)});
                if (i % 7 == 0) runOnMain([] {});
                if (i % 97 == 0) {
                    controller.addTask("Inside", [&](Task&) { ++scheduledInside; });
                }
            }));
        }
        if (random() % 25 == 0) controller.doCancelAllTasks();
        if (i % 40 == 0) drainEvents();
    }
    ASSERT_TRUE(pumpEventsUntil([&] { return controller.tasks().operationCount() == 0; }, 60000));
    controller.waitUntilAllTasksAreFinished();
    drainEvents();

    EXPECT_EQ(controller.tasks().operationCount(), 0u);
    EXPECT_TRUE(controller.progressBox()->isHidden());
    EXPECT_EQ(controller.lastMax(), 0);
    for (const auto& task : all) EXPECT_TRUE(task->isFinished());
    int barrierCount = 0;
    for (const auto& task : all) barrierCount += task->barrier() ? 1 : 0;
    EXPECT_EQ(barriers.load(), barrierCount) << "every barrier ran, cancels or not";
}

// Task bodies wait for main steps while the main thread keeps adding tasks: no deadlock.
TEST(QueueStress, BodiesRunMainStepsWhileTheMainThreadSchedules) {
    auto manager = std::make_shared<SmartPDFDocumentManager>();
    QueueViewController controller(manager);
    controller.show();
    std::atomic<int> steps{0};
    for (int round = 0; round < 200; ++round) {
        for (int i = 0; i < 5; ++i)
            controller.addTask("Main step", [&](Task&) {
                runOnMain([&] { ++steps; });
            });
        controller.addBarrierTask("Summarize", [&](Task&) { runOnMain([&] { ++steps; }); });
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(pumpEventsUntil([&] { return steps.load() == 1200; }, 60000)) << steps.load();
    controller.waitUntilAllTasksAreFinished();
    drainEvents();
    EXPECT_TRUE(controller.progressBox()->isHidden());
    EXPECT_EQ(controller.lastMax(), 0);
}

// A controller destroyed while its tasks run: the waiting ones are cancelled, the running ones
// end first while their main steps are served; a task kept beyond the controller reports its
// progress to nobody.
TEST(QueueStress, ControllerGoneWhileTasksRun) {
    auto manager = std::make_shared<SmartPDFDocumentManager>();
    std::atomic<int> started{0};
    std::atomic<int> finished{0};
    std::shared_ptr<Task> kept;
    {
        QueueViewController controller(manager);
        controller.show();
        for (int i = 0; i < 20; ++i)
            kept = controller.addTask("Closing", [&](Task&) {
                ++started;
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                runOnMain([] {});
                ++finished;
            });
        controller.addBarrierTask("Summarize", [&](Task&) {
            ++started;
            ++finished;
        });
        ASSERT_TRUE(pumpEventsUntil([&] { return started.load() > 0; }));
    }
    EXPECT_EQ(finished.load(), started.load()) << "every body that started has ended";
    EXPECT_TRUE(kept->isFinished());
    EXPECT_EQ(kept->delegate(), nullptr);
    kept->progressOCR(VyrOCRProgressInfo{40});
    EXPECT_EQ(kept->progress(), 0.4);
}
