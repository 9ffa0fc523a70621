/*
 * Exercises the shared log through its macros and reads the result back from the log files and
 * from recording handlers. A line goes to the current file and to the registered handlers. The
 * first use of a folder in a process moves an existing log aside as the previous file, while later
 * uses append. The log is one object for the whole process, so the fixture gives each test its own
 * folder and cleans up afterwards.
 */
#include "Kit/VyrLog.h"
#include "KitTestEnvironment.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <mutex>
#include <thread>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Holds the texts as strings of its own, because the handler receives plain pointers and the tests
// look at them after the call.
struct Line {
    unsigned level;
    std::string file, function;
    unsigned line;
    int context;
    QString message;
};

class RecordingHandler : public VyrLogHandler {
public:
    void logLevel(unsigned level, const char* file, const char* function, unsigned line,
                  int context, const QString& message) override {
        // Lines may arrive from several threads at once. The tests read the list without the lock,
        // which holds only because they do so once the logging threads are joined.
        std::lock_guard lock(mutex);
        lines.push_back({level, file, function, line, context, message});
    }
    std::mutex mutex;
    std::vector<Line> lines;
};

// A handler that logs while it handles: its own line must not come back to it.
class EchoHandler : public VyrLogHandler {
public:
    void logLevel(unsigned, const char*, const char*, unsigned, int, const QString& message) override {
        ++calls;
        VYR_LOG_INFO("echo of " + message);
    }
    int calls = 0;
};

class VyrLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        log.setLogDirectory(dir.path());
    }
    // Handlers would otherwise stay registered for the next test. The log also has to leave the
    // temporary folder here, because dir deletes it right after TearDown.
    void TearDown() override {
        for (const auto& handler : log.logHandler()) log.removeLogHandler(handler.get());
        log.setLogDirectory(kitTestHome() + "/log");
    }
    QStringList currentLines() {
        // Without a log file the result is an empty list. Skipping empty parts drops the piece
        // behind the final newline, so four log lines count as four and not five.
        return QString::fromUtf8(log.dataOfCurrentLogFile().value_or(QByteArray()))
            .split('\n', Qt::SkipEmptyParts);
    }

    VyrLog& log = VyrLog::sharedObject();
    QTemporaryDir dir;
};

}  // namespace

TEST_F(VyrLogTest, LineHoldsTimeLevelPlaceFunctionAndMessage) {
    struct Case {
        unsigned level;
        const char* name;
    };
    for (const Case c : {Case{VyrLogLevelError, "error"}, Case{VyrLogLevelWarning, "warning"},
                         Case{VyrLogLevelInfo, "info"}, Case{VyrLogLevelDebug, "debug"}})
        VYR_LOG(c.level, QString("message at ") + c.name);
    const QStringList lines = currentLines();
    ASSERT_EQ(lines.size(), 4);
    // In the same order as the cases above, since line i is matched against name i.
    const char* names[] = {"error", "warning", "info", "debug"};
    for (int i = 0; i < 4; ++i) {
        // One arg call fills both places marked %1, the level in brackets and the end of the
        // message, so a line with the wrong level for its message doesn't match.
        const QRegularExpression form(QString(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} \[%1\] )"
                                              R"(VyrLogTest\.cpp:\d+ TestBody: message at %1$)")
                                          .arg(names[i]));
        EXPECT_TRUE(form.match(lines[i]).hasMatch()) << lines[i].toStdString();
    }
}

TEST_F(VyrLogTest, HandlersGetEveryLineWithItsArguments) {
    auto handler = std::make_shared<RecordingHandler>();
    log.addLogHandler(handler);
    // Has to stay directly above the logging call, as the expected line number is worked out from
    // its own position.
    const unsigned line = __LINE__ + 1;
    VYR_LOG_WARNING("disk is full");
    VYR_LOGF(VyrLogLevelInfo, "%d pages from %s", 3, "scan.pdf");
    ASSERT_EQ(handler->lines.size(), 2u);
    const Line& first = handler->lines[0];
    EXPECT_EQ(first.level, unsigned(VyrLogLevelWarning));
    EXPECT_EQ(first.file, __FILE__);
    EXPECT_EQ(first.function, "TestBody");
    EXPECT_EQ(first.line, line);
    EXPECT_EQ(first.context, 0);
    EXPECT_EQ(first.message, "disk is full");
    EXPECT_EQ(handler->lines[1].message, "3 pages from scan.pdf");

    // The local shared_ptr keeps the handler alive after its removal, so its list can still be
    // checked for lines that shouldn't arrive.
    log.removeLogHandler(handler.get());
    VYR_LOG_INFO("after removal");
    EXPECT_EQ(handler->lines.size(), 2u);
}

TEST_F(VyrLogTest, HandlerThatLogsDoesNotRecurse) {
    auto echo = std::make_shared<EchoHandler>();
    log.addLogHandler(echo);
    VYR_LOG_INFO("once");
    EXPECT_EQ(echo->calls, 1);
    const QStringList lines = currentLines();
    // The echo is written to the file as the second line but isn't handed back to the handler,
    // whose count stays at 1. Without that guard each echo would cause another.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_THAT(lines[1].toStdString(), HasSubstr("echo of once"));
}

TEST_F(VyrLogTest, NewRunKeepsThePreviousFile) {
    // The run before is a process of its own, as it is for the application: a fresh run of
    // this test, which finds the folder in its environment.
    QTemporaryDir runs;
    // In the threadsafe style the child process starts this test from the top and so creates a
    // folder of its own here. It must log to the parent's folder instead, so the variable is set
    // only where it isn't set yet.
    ASSERT_TRUE(runs.isValid());
    if (!qEnvironmentVariableIsSet("QUILLO_TEST_PREVIOUS_RUN_LOG"))
        qputenv("QUILLO_TEST_PREVIOUS_RUN_LOG", runs.path().toLocal8Bit());
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child leaves through _Exit, which runs no destructors and flushes no buffers. The
    // explicit flush before it is what gets the line to the file.
    EXPECT_EXIT(
        {
            log.setLogDirectory(qEnvironmentVariable("QUILLO_TEST_PREVIOUS_RUN_LOG"));
            VYR_LOG_INFO("first run");
            log.flush();
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    // If the test is repeated in this process, a value left behind would send the next child to a
    // folder that no longer exists.
    qunsetenv("QUILLO_TEST_PREVIOUS_RUN_LOG");

    // The file the child left in this folder becomes the previous one, and a new file is started.
    log.setLogDirectory(runs.path());
    VYR_LOG_INFO("second run");
    const std::string previous = log.dataOfPreviousLogFile().value().toStdString();
    const std::string current = log.dataOfCurrentLogFile().value().toStdString();
    EXPECT_THAT(previous, HasSubstr("first run"));
    EXPECT_THAT(previous, Not(HasSubstr("second run")));
    EXPECT_THAT(current, HasSubstr("second run"));
    EXPECT_THAT(current, Not(HasSubstr("first run")));
}

TEST_F(VyrLogTest, SettingTheSameFolderAgainKeepsBothRuns) {
    QTemporaryDir runs;
    ASSERT_TRUE(runs.isValid());
    {
        // A file written by hand takes the place of an earlier run. It bears the name the log uses
        // for its current file and is closed at the end of the block, before the log takes over
        // the folder.
        QFile before(runs.path() + "/app.log");
        ASSERT_TRUE(before.open(QIODevice::WriteOnly));
        before.write("the run before\n");
    }
    log.setLogDirectory(runs.path());
    VYR_LOG_INFO("this run's first line");
    // Again, and in another spelling of the same folder: nothing moves.
    log.setLogDirectory(runs.path());
    // The path has to be brought to one form before it is compared. Taken as a new folder, it
    // would push this run's first line into the previous file and lose the run before.
    log.setLogDirectory(runs.path() + "/./");
    VYR_LOG_INFO("this run's second line");
    EXPECT_EQ(log.dataOfPreviousLogFile().value(), QByteArray("the run before\n"));
    const QString current = QString::fromUtf8(log.dataOfCurrentLogFile().value());
    EXPECT_TRUE(current.contains("this run's first line")) << current.toStdString();
    EXPECT_TRUE(current.contains("this run's second line"));

    // Away and back: the lines go on in the same file.
    log.setLogDirectory(dir.path());
    // The log must remember the folders it has used in this process, not just the latest one.
    // Hence three lines in the current file: first, second and "back again".
    log.setLogDirectory(runs.path());
    VYR_LOG_INFO("back again");
    EXPECT_EQ(log.dataOfPreviousLogFile().value(), QByteArray("the run before\n"));
    EXPECT_EQ(currentLines().size(), 3);
}

TEST_F(VyrLogTest, FatalLineNamesTheException) {
    // Logs the exception's text at error level and returns: the process goes on, as the next line
    // shows.
    VYR_LOG_FATAL(std::runtime_error("boom"));
    VYR_LOG_INFO("still logging");
    const QStringList lines = currentLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_THAT(lines[0].toStdString(), HasSubstr("[error]"));
    EXPECT_THAT(lines[0].toStdString(), HasSubstr("Fatal: boom"));
}

TEST_F(VyrLogTest, LinesFromManyThreadsStayWhole) {
    auto handler = std::make_shared<RecordingHandler>();
    log.addLogHandler(handler);
    constexpr int kThreads = 8, kLines = 250;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            // Eight threads with 250 lines each give 2000 lines. The word "end" closes the
            // message, so a line cut short or mixed with another fails the match below.
            for (int i = 0; i < kLines; ++i) VYR_LOGF(VyrLogLevelDebug, "thread %d line %d end", t, i);
        });
    for (auto& thread : threads) thread.join();
    const QStringList lines = currentLines();
    ASSERT_EQ(lines.size(), kThreads * kLines);
    // The function is "operator()" because the call sits in a lambda. The thread number is matched
    // as a single digit, so more than ten threads would need a wider pattern.
    const QRegularExpression form(R"(\[debug\] VyrLogTest\.cpp:\d+ operator\(\): thread \d line \d+ end$)");
    for (const QString& line : lines) ASSERT_TRUE(form.match(line).hasMatch()) << line.toStdString();
    EXPECT_EQ(handler->lines.size(), size_t(kThreads * kLines));
}

TEST_F(VyrLogTest, UnwritableDirectoryStillReachesHandlers) {
    // A plain file stands where the log's parent folder would have to be, so creating the folder
    // fails whatever rights the test runs with.
    QFile blocker(dir.path() + "/not-a-dir");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    auto handler = std::make_shared<RecordingHandler>();
    log.addLogHandler(handler);
    log.setLogDirectory(blocker.fileName() + "/log");
    VYR_LOG_ERROR("nowhere to write");
    EXPECT_EQ(handler->lines.size(), 1u);
    // With no file to write to there is no data at all, which differs from an empty log. The
    // handler has received the line all the same.
    EXPECT_FALSE(log.dataOfCurrentLogFile());
}
