/*
 * Runs real tasks through a QueueViewController and checks what its bar, labels, signals and log
 * lines make of them. Task bodies run on worker threads, so gates hold them at a known point while
 * the test pumps main thread events until the display has caught up. Each test gets its own
 * manager and controller, but the settings, the notification center and the string table belong to
 * the process and must be left as they were found.
 */
#include "MainController/ProgressIndicator.h"
#include "MainController/QueueViewController.h"
#include "Platform/NotificationCenter.h"
#include "Platform/SettingsKeys.h"
#include "Platform/StringTable.h"
#include "Platform/UserDefaults.h"
#include "SmartPDF/SmartPDFDocumentManager.h"
#include "support/PumpEvents.h"
#include "QueueTestSupport.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

using fixtures::drainEvents;
using fixtures::pumpEventsUntil;
using queuetest::Gate;
using queuetest::ScopedLogProbe;
namespace Key = Platform::SettingsKey;

namespace {

class QueueViewControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        manager = std::make_shared<SmartPDFDocumentManager>();
        controller = std::make_unique<QueueViewController>(manager);
        controller->resize(600, 400);
        controller->show();
        drainEvents();
    }
    void TearDown() override {
        // Tasks may still use the controller, so the queue runs out before the controller is
        // destroyed.
        controller->waitUntilAllTasksAreFinished();
        controller.reset();
        // The settings are cleared once the controller is gone, so the change no longer reaches
        // its label. They are shared, and a value left behind would change the label in the next
        // test.
        auto& defaults = Platform::UserDefaults::standard();
        for (const char* key : {Key::Languages, Key::OCREngine, Key::VisionBest,
                                Key::VisionLangCorrection, Key::VisionLanguage})
            defaults.removeObject(QString::fromLatin1(key));
        drainEvents();
    }
    // Waits for the queue and lets the display catch up.
    void finish() {
        // A test whose task bodies capture its locals by reference has to call this before it
        // returns. TearDown waits as well, but by then those locals no longer exist.
        controller->waitUntilAllTasksAreFinished();
        drainEvents();
    }

    std::shared_ptr<SmartPDFDocumentManager> manager;
    std::unique_ptr<QueueViewController> controller;
};

}  // namespace

TEST_F(QueueViewControllerTest, QueueIsNamedAndRunsEightAtOnce) {
    EXPECT_EQ(controller->tasks().name(), QStringLiteral(QUILLO_APP_ID ".Tasks"));
    EXPECT_EQ(controller->tasks().maxConcurrentOperationCount(), 8);
    EXPECT_TRUE(controller->progressBox()->isHidden());
    EXPECT_EQ(controller->lastMax(), 0);
}

TEST_F(QueueViewControllerTest, ThreeTasksGiveABarOfThree) {
    Gate gates[3];
    // The captured reference is bound to the array element, so it stays valid after the loop has
    // moved on.
    for (auto& gate : gates) controller->addTask("Step", [&gate](Task&) { gate.wait(); });
    ProgressIndicator* bar = controller->progressIndicator();
    // The bar is updated through main thread events, so its state is pumped for rather than read
    // right after addTask.
    ASSERT_TRUE(pumpEventsUntil([&] { return bar->maxValue() == 3 && !controller->progressBox()->isHidden(); }));
    EXPECT_EQ(bar->doubleValue(), 0);
    EXPECT_TRUE(pumpEventsUntil([&] { return controller->progressTitleField()->text() == "Step"; }));
    gates[0].open();
    EXPECT_TRUE(pumpEventsUntil([&] { return bar->doubleValue() == 1; }));
    // A finished task still counts towards the maximum until the batch ends: the bar stands at 1
    // of 3, not at 0 of 2.
    EXPECT_EQ(bar->maxValue(), 3);
    gates[1].open();
    gates[2].open();
    finish();
    EXPECT_TRUE(controller->progressBox()->isHidden());
    EXPECT_EQ(controller->lastMax(), 0);

    // The next batch starts a bar of its own.
    Gate next;
    controller->addTask("Next", [&](Task&) { next.wait(); });
    // The maximum is 1 and not 4, because the end of the last batch set the count back to 0.
    EXPECT_TRUE(pumpEventsUntil([&] { return bar->maxValue() == 1; }));
    next.open();
    finish();
}

TEST_F(QueueViewControllerTest, RecognitionProgressAddsItsFraction) {
    // The first gate tells the test that the progress has been reported; the second keeps both
    // tasks unfinished, so that no whole step is added to the bar.
    Gate reported, done;
    std::shared_ptr<Task> other = controller->addTask("Other", [&](Task&) { done.wait(); });
    controller->addTask("Text Recognition", [&](Task& task) {
        task.progressOCR(VyrOCRProgressInfo{50});
        reported.open();
        done.wait();
    });
    ASSERT_TRUE(reported.wait());
    ProgressIndicator* bar = controller->progressIndicator();
    // 50 percent of one task counts as half a step and the other task adds nothing, so the bar
    // stands at 0.5 of 2.
    EXPECT_TRUE(pumpEventsUntil([&] { return bar->doubleValue() == 0.5; })) << bar->doubleValue();
    EXPECT_EQ(bar->maxValue(), 2);
    done.open();
    finish();
}

TEST_F(QueueViewControllerTest, BarrierWaitsForTheTasksBeforeItOnly) {
    Gate gateA, gateB;
    std::atomic<bool> aDone{false}, bDone{false}, barrierRan{false}, barrierSawBoth{false}, cRan{false};
    controller->addTask("A", [&](Task&) { gateA.wait(); aDone = true; });
    controller->addTask("B", [&](Task&) { gateB.wait(); bDone = true; });
    auto barrier = controller->addBarrierTask("Summarize", [&](Task&) {
        // Taken inside the body, because a check after finish() would pass even if the barrier had
        // run too early.
        barrierSawBoth = aDone && bDone;
        barrierRan = true;
    });
    EXPECT_TRUE(barrier->barrier());
    EXPECT_EQ(barrier->delegate(), controller.get());
    controller->addTask("C", [&](Task&) { cRan = true; });
    // A and B are still held here, so the barrier cannot have run yet, and C, though queued after
    // it, must get through.
    EXPECT_TRUE(pumpEventsUntil([&] { return cRan.load(); })) << "C does not wait for the barrier";
    gateA.open();
    pumpEventsUntil([&] { return aDone.load(); });
    // With A done and B still held, one finished task must not be enough to release the barrier.
    EXPECT_FALSE(barrierRan);
    gateB.open();
    finish();
    EXPECT_TRUE(barrierRan);
    EXPECT_TRUE(barrierSawBoth);
}

TEST_F(QueueViewControllerTest, CancellingLeavesBarriersToRun) {
    ScopedLogProbe log;
    Gate running;
    std::atomic<bool> started{false}, waitingRan{false}, barrierRan{false};
    auto first = controller->addTask("Running", [&](Task&) { started = true; running.wait(); });
    ASSERT_TRUE(pumpEventsUntil([&] { return started.load(); }));
    // The limit is lowered once the first task is running. That task takes the single place, so
    // the second is sure to be still waiting when the cancel comes.
    controller->tasks().setMaxConcurrentOperationCount(1);  // the next task must wait
    auto waiting = controller->addTask("Waiting", [&](Task&) { waitingRan = true; });
    auto barrier = controller->addBarrierTask("Summarize", [&](Task&) { barrierRan = true; });
    controller->doCancelAllTasks();
    // Cancelling marks a running task but does not interrupt it: its body stays in the gate until
    // the gate is opened below.
    EXPECT_TRUE(first->isCancelled());
    EXPECT_TRUE(waiting->isCancelled());
    EXPECT_FALSE(barrier->isCancelled());
    running.open();
    finish();
    // The waiting task was cancelled before it had a place to run, so its body is skipped, while
    // the barrier still gets its turn.
    EXPECT_FALSE(waitingRan);
    EXPECT_TRUE(barrierRan);
    EXPECT_GE(log->indexOf(VyrLogLevelInfo, "Manual cancel OCR"), 0);
    EXPECT_GE(log->indexOf(VyrLogLevelDebug, "Task barrier start: Summarize"), 0);
    EXPECT_GE(log->indexOf(VyrLogLevelDebug, "Task barrier end: Summarize"), 0);
}

TEST_F(QueueViewControllerTest, TaskCancelledBeforeItStartsLogsNothing) {
    ScopedLogProbe log;
    std::atomic<bool> ran{false};
    // A suspended queue starts nothing, which makes sure that the cancel comes before the start.
    controller->tasks().setSuspended(true);
    auto task = controller->addTask("Never", [&](Task&) { ran = true; });
    task->cancel();
    controller->tasks().setSuspended(false);
    finish();
    EXPECT_FALSE(ran);
    EXPECT_FALSE(log->contains("Task start: Never"));
    EXPECT_FALSE(log->contains("Task end: Never"));
}

// Plain and barrier tasks handle an exception alike and differ in the wording of their start and
// end lines.
struct ThrowCase {
    bool barrier;
    const char* start;
    const char* end;
};

// The fixture already derives from Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in Test a second time.
class ThrowingBody : public QueueViewControllerTest, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(ThrowingBody, LogsTheWarningThenTheEnd) {
    ScopedLogProbe log;
    auto body = [](Task&) { throw std::runtime_error("disk full"); };
    if (GetParam().barrier)
        controller->addBarrierTask("Export JSON", body);
    else
        controller->addTask("Export JSON", body);
    std::atomic<bool> later{false};
    // Queued after the throwing task, to show that the exception neither stops the queue nor
    // leaves it blocked.
    controller->addTask("Later", [&](Task&) { later = true; });
    finish();
    int start = log->indexOf(VyrLogLevelDebug, GetParam().start);
    int warning = log->indexOf(VyrLogLevelWarning, "Some problem inside task 'Export JSON': disk full");
    int end = log->indexOf(VyrLogLevelDebug, GetParam().end);
    // indexOf gives -1 for a line that is not there. With start at 0 or more, the two comparisons
    // below prove both that the other lines exist and that they come in this order.
    EXPECT_GE(start, 0);
    EXPECT_GT(warning, start);
    EXPECT_GT(end, warning);
    EXPECT_TRUE(later) << "the queue goes on";
}

INSTANTIATE_TEST_SUITE_P(Tasks, ThrowingBody,
                         ::testing::Values(ThrowCase{false, "Task start: Export JSON", "Task end: Export JSON"},
                                           ThrowCase{true, "Task barrier start: Export JSON",
                                                     "Task barrier end: Export JSON"}));

TEST_F(QueueViewControllerTest, ForEachTaskVisitsTasksInQueueOrder) {
    // Suspended, so that the three operations are still in the queue when it is walked.
    controller->tasks().setSuspended(true);
    auto a = controller->addTask("A", [](Task&) {});
    controller->tasks().addOperation([] {});  // not a Task
    auto b = controller->addBarrierTask("B", [](Task&) {});
    std::vector<std::shared_ptr<Task>> seen;
    controller->forEachTask([&](const std::shared_ptr<Task>& t) { seen.push_back(t); });
    // Shared pointers compare by address, so these must be the very tasks that were added, in that
    // order and without the plain operation between them.
    EXPECT_EQ(seen, (std::vector<std::shared_ptr<Task>>{a, b}));
    EXPECT_EQ(b->dependencies().size(), 1u) << "the barrier waits for the Task only";
    controller->tasks().setSuspended(false);
    finish();
}

TEST_F(QueueViewControllerTest, StatusShowsTheSizeAndHidesZero) {
    controller->updateStatus();
    EXPECT_TRUE(controller->statusLabel()->isHidden());
    manager->setDocumentBytes(12345);  // posts the bytes notification
    EXPECT_TRUE(pumpEventsUntil([&] { return !controller->statusLabel()->isHidden(); }));
    // 12345 bytes make 12 KB whether a kilobyte is taken as 1000 or 1024 bytes, so the test does
    // not settle which.
    EXPECT_EQ(controller->statusLabel()->text(), "12 KB");
    manager->setDocumentBytes(0);
    EXPECT_TRUE(pumpEventsUntil([&] { return controller->statusLabel()->isHidden(); }));
}

// One message at a time: a later one replaces it, and it goes after its time; a worker's
// message shows once the main thread gets to it.
TEST_F(QueueViewControllerTest, StatusMessageReplacesTheLastAndGoes) {
    EXPECT_EQ(controller->statusMessage(), "");
    EXPECT_TRUE(controller->statusMessageLabel()->isHidden());
    controller->showStatusMessage("first");
    controller->showStatusMessage("second", 200);
    // Read without pumping: on the main thread a message shows at once.
    EXPECT_EQ(controller->statusMessage(), "second");
    EXPECT_FALSE(controller->statusMessageLabel()->isHidden());
    EXPECT_TRUE(pumpEventsUntil([&] { return controller->statusMessage().isEmpty(); }));
    EXPECT_TRUE(controller->statusMessageLabel()->isHidden());

    std::thread worker([&] { controller->showStatusMessage("from a worker"); });
    // The main thread handles no events while it joins, so showStatusMessage must hand over its
    // text and return; waiting for the main thread there would deadlock.
    worker.join();
    EXPECT_TRUE(pumpEventsUntil([&] { return controller->statusMessage() == "from a worker"; }));
    // An empty message takes the label away at once, without waiting for the time of the last one.
    controller->showStatusMessage("");
    EXPECT_TRUE(controller->statusMessageLabel()->isHidden());
}

TEST_F(QueueViewControllerTest, ObserversLiveWhileTheViewIsShown) {
    int validations = 0;
    QObject::connect(controller.get(), &QueueViewController::toolbarValidationRequested,
                     [&validations] { ++validations; });
    controller->hide();
    controller->show();  // shown again: still one set of observers
    drainEvents();
    // Showing the view may ask for validation by itself, so the count starts afresh before the
    // post.
    validations = 0;
    Platform::NotificationCenter::defaultCenter().post("SmartPDFDocumentContentChanged", nullptr);
    drainEvents();
    // A second set of observers left over from the first show would make this 2.
    EXPECT_EQ(validations, 1);

    controller->hide();
    drainEvents();
    validations = 0;
    Platform::NotificationCenter::defaultCenter().post("SmartPDFDocumentContentChanged", nullptr);
    // A size other than zero would bring up the status label if the observers were still there.
    manager->setDocumentBytes(5000);
    drainEvents();
    EXPECT_EQ(validations, 0);
    EXPECT_TRUE(controller->statusLabel()->isHidden()) << "hidden view: no status refresh";
}

TEST_F(QueueViewControllerTest, ShowOCRAsksTheApplication) {
    std::vector<QObject*> senders;
    QObject::connect(controller.get(), &QueueViewController::openPreferencesOCRRequested,
                     [&senders](QObject* sender) { senders.push_back(sender); });
    controller->ocrButton()->click();
    ASSERT_EQ(senders.size(), 1u);
    EXPECT_EQ(senders[0], static_cast<QObject*>(controller->ocrButton()));
}

// The label names the Tesseract languages by the titles of the installed language list.
TEST_F(QueueViewControllerTest, OCRLabelNamesTheLanguages) {
    // Gives an empty title for a language that is not installed, which the test takes as its
    // reason to skip.
    auto titleOf = [&](const QString& code) {
        for (const auto& l : controller->languages())
            if (l.code == code) return l.title;
        return QString();
    };
    const QString eng = titleOf("eng"), deu = titleOf("deu");
    if (eng.isEmpty() || deu.isEmpty()) GTEST_SKIP() << "needs the eng and deu language data";
    struct Case {
        QVariant languages;
        QVariant engine;
        QString expected;
    };
    // Codes without an installed language are dropped, so "deu+xx" names German alone. When none
    // is left, as with "xx+yy", the label falls back to the word English; with no setting at all
    // it takes the title of eng.
    const Case cases[] = {
        {"eng+deu", {}, "Tesseract OCR: " + eng + " & " + deu},
        {"deu+xx", {}, "Tesseract OCR: " + deu},
        {"xx+yy", {}, "Tesseract OCR: English"},
        {{}, {}, "Tesseract OCR: " + eng},
        {"deu", 1, "Tesseract OCR: " + deu},  // no Vision engine here
    };
    auto& defaults = Platform::UserDefaults::standard();
    for (const auto& c : cases) {
        defaults.setObject(c.languages, Key::Languages);
        defaults.setObject(c.engine, Key::OCREngine);
        drainEvents();  // the settings notification refreshes the label
        EXPECT_EQ(controller->ocrLabel()->text(), c.expected) << c.languages.toString().toStdString();
    }
}

// The titles are localised like the rest of the label.
TEST_F(QueueViewControllerTest, OCRLabelNamesTheLanguagesInTheInterfacesLanguage) {
    auto& defaults = Platform::UserDefaults::standard();
    defaults.setString("eng+deu", Key::Languages);
    ASSERT_TRUE(Platform::StringTable::main().load("de"));
    controller->updateOCRLabel();
    // The text is copied and the base language loaded again before the skip or the check, since
    // either can end the test and the string table is shared with the tests that follow.
    const QString text = controller->ocrLabel()->text();
    Platform::StringTable::main().load(Platform::StringTable::baseLanguage);
    if (controller->languages().size() < 2) GTEST_SKIP() << "needs the eng and deu language data";
    EXPECT_EQ(text, "Tesseract OCR: Englisch & Deutsch");
}

TEST_F(QueueViewControllerTest, SummarizeRecountsAChangedDocument) {
    // The change makes this count out of date. The flag that says so must be down again once
    // summarize has run in its barrier task.
    manager->setDocumentBytes(7);
    manager->didChangeDocument();
    drainEvents();
    controller->addBarrierTask("Summarize", [this](Task&) { controller->summarize(); });
    finish();
    EXPECT_FALSE(manager->needsUpdateDocumentBytes());
}
