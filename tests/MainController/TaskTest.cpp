/*
 * Checks a task's plain state, its progress, its answers to the text recognition and its link to
 * the controller that runs it, along with the debug log helper logValue. The recognition answers
 * come from the user settings, which the tests change and TearDown clears. The last test uses a
 * second thread to show that destroying the controller waits for whoever still holds the task's
 * delegate.
 */
#include "MainController/LogValue.h"
#include "MainController/QueueViewController.h"
#include "MainController/Task.h"
#include "Platform/SettingsKeys.h"
#include "Platform/UserDefaults.h"
#include "QueueTestSupport.h"
#include "SmartPDF/SmartPDFDocumentManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace Key = Platform::SettingsKey;
using Platform::UserDefaults;
using queuetest::ScopedLogProbe;

namespace {

class TaskTest : public ::testing::Test {
protected:
    // The settings are shared between tests, so a value left here would change the answers a later
    // test gets.
    void TearDown() override {
        for (const char* key : {Key::VisionBest, Key::VisionLangCorrection, Key::VisionLanguage})
            UserDefaults::standard().removeObject(QString::fromLatin1(key));
    }
};

}  // namespace

TEST_F(TaskTest, StartsPlain) {
    Task task;
    EXPECT_FALSE(task.barrier());
    EXPECT_EQ(task.progress(), 0);
    EXPECT_EQ(task.delegate(), nullptr);
}

TEST_F(TaskTest, ProgressOCRTakesAPercentage) {
    Task task;
    // The recognition reports 0 to 100 and the task keeps a fraction: 50 becomes 0.5. Both values
    // tested are exact in binary, so a plain comparison works.
    task.progressOCR(VyrOCRProgressInfo{50});
    EXPECT_EQ(task.progress(), 0.5);
    task.progressOCR(VyrOCRProgressInfo{100});
    EXPECT_EQ(task.progress(), 1.0);
}

// Each answer is read when it is asked, so a change made meanwhile counts.
TEST_F(TaskTest, RecognitionAnswersFollowTheSettings) {
    auto& defaults = UserDefaults::standard();
    Task task;
    defaults.setBool(false, Key::VisionBest);
    defaults.setBool(true, Key::VisionLangCorrection);
    EXPECT_FALSE(task.shouldPerformBest());
    EXPECT_TRUE(task.shouldPerformLanguageCorrection());
    // No language has been set yet, and that is answered with no value rather than an empty
    // string.
    EXPECT_EQ(task.language(), std::nullopt);
    defaults.setBool(true, Key::VisionBest);
    defaults.setBool(false, Key::VisionLangCorrection);
    defaults.setString("de-DE", Key::VisionLanguage);
    EXPECT_TRUE(task.shouldPerformBest());
    EXPECT_FALSE(task.shouldPerformLanguageCorrection());
    EXPECT_EQ(task.language(), std::optional<QString>("de-DE"));
    defaults.removeObject(Key::VisionBest);
    EXPECT_TRUE(task.shouldPerformBest()) << "without the setting: YES, as registered";
}

TEST_F(TaskTest, CancelledOCRIsTheTasksOwnCancel) {
    Task task;
    EXPECT_FALSE(task.isCancelledOCR());
    task.cancel();
    EXPECT_TRUE(task.isCancelledOCR());
}

TEST(LogValue, LogsTheDescriptionAtDebugLevel) {
    ScopedLogProbe log;
    logValue(42, "Sidebar.cpp", "reload", 17);
    logValue(QStringLiteral("plain text"), "Tab.cpp", "show", 3);
    logValue(QStringList{"a", "b"}, "Tab.cpp", "show", 4);
    EXPECT_GE(log->indexOf(VyrLogLevelDebug, QStringLiteral("••• ? = 42")), 0);
    EXPECT_GE(log->indexOf(VyrLogLevelDebug, QStringLiteral("••• ? = plain text")), 0);
    auto lines = log->lines();
    // Three calls give exactly three lines, which also makes index 2 below the line of the list.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[2].message.startsWith(QStringLiteral("••• ? = ")));
    EXPECT_TRUE(lines[2].message.contains("a") && lines[2].message.contains("b"));
}

// A thread that holds a task's delegate keeps the controller from going away until it lets
// go: the controller is destroyed on the main thread while the text recognition still reports.
TEST_F(TaskTest, ControllerGoesOnlyOnceTheDelegateIsLetGo) {
    auto manager = std::make_shared<SmartPDFDocumentManager>();
    auto* controller = new QueueViewController(manager);
    std::shared_ptr<Task> task = controller->addTask("Held", [](Task&) {});
    // The task's own work is over before the thread starts, so the hold below is the thread's and
    // not that of a running task. The shared pointer keeps the task usable after the controller is
    // gone.
    controller->waitUntilAllTasksAreFinished();
    // destroyedWhileHeld starts as true, so the test fails unless the thread really stores a
    // false.
    std::atomic<bool> destroyed{false}, destroyedWhileHeld{true}, held{false}, taken{false};
    QObject::connect(controller, &QObject::destroyed, [&] { destroyed = true; });

    std::thread holder([&] {
        auto delegate = task->delegate();
        held = bool(delegate);
        // This is set even when there is no delegate; otherwise the main thread would spin forever
        // in its loop below.
        taken = true;
        if (delegate) delegate->lastMax();  // in use
        // The hold of 200 ms outlasts the 20 ms pause on the main thread, so the delete begins
        // with roughly 180 ms of the hold left.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        // The flag is read while the delegate is still in scope; it is let go only when the lambda
        // returns.
        destroyedWhileHeld = destroyed.load();
    });
    while (!taken) std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    delete controller;  // waits here for the holder
    // The thread uses local variables by reference, so it must end before they are checked or go
    // out of scope.
    holder.join();
    EXPECT_TRUE(held);
    EXPECT_FALSE(destroyedWhileHeld) << "the controller went while its delegate was held";
    EXPECT_TRUE(destroyed);
    // The task outlives its controller and then answers with no delegate instead of a dangling
    // one.
    EXPECT_EQ(task->delegate(), nullptr);
}
