/*
 * Runs a program under test as a separate process on a display, home folder and optional bus that
 * belong to one test. SetUp() makes the display, then the bus, and checks the home folder last. A
 * test then takes a copy of environment(), may extend it with addFakeOpener(), and hands it to
 * startProgram(). From there on the test learns what the program does through files under `home`,
 * which the text readers open afresh at each call, so waitUntil() can poll them.
 */
#include "support/EndToEndTest.h"

#include "support/FakeTools.h"

#include <QDir>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <utility>

namespace fixtures {

EndToEndTest::EndToEndTest(QString screenshotPrefix, Bus bus)
    : screenshotPrefix_(std::move(screenshotPrefix)), busWanted_(bus) {}

void EndToEndTest::SetUp() {
    session = std::make_unique<X11Session>();
    // GTEST_SKIP() returns from SetUp() at once, so a skipped test can have a null `bus` even when
    // it asked for a private one.
    if (!session->isValid()) GTEST_SKIP() << session->error().toStdString();
    if (busWanted_ == Bus::Private) {
        bus = std::make_unique<PrivateSessionBus>();
        if (!bus->isValid()) GTEST_SKIP() << bus->error().toStdString();
    }
    ASSERT_TRUE(home.isValid());
}

void EndToEndTest::TearDown() { stop(quillo); }

QProcessEnvironment EndToEndTest::environment() const {
    QProcessEnvironment env = session->environment();
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    env.insert("XDG_STATE_HOME", home.filePath("state"));
    env.insert("HOME", home.path());
    if (bus) env.insert("DBUS_SESSION_BUS_ADDRESS", bus->address());
    return env;
}

bool EndToEndTest::startProgram(QProcess& process, const QString& program,
                                const QStringList& arguments,
                                const QProcessEnvironment& environment) const {
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(home.path());
    // QProcess empties these files at each start, so a second program started in the same test
    // replaces the output of the first.
    process.setStandardOutputFile(home.filePath("stdout.txt"));
    process.setStandardErrorFile(home.filePath("stderr.txt"));
    process.start(program, arguments);
    return process.waitForStarted(10000);
}

void EndToEndTest::stop(QProcess& process) {
    if (process.state() == QProcess::NotRunning) return;
    process.terminate();
    // A program that ignores the request to quit costs up to 5 seconds here and up to 2 more
    // below, where the killed process is reaped. After a normal end the second wait returns at
    // once.
    if (!process.waitForFinished(5000)) process.kill();
    process.waitForFinished(2000);
}

bool EndToEndTest::addFakeOpener(QProcessEnvironment& env) const {
    const QString bin = home.filePath("bin");
    if (!QDir().mkpath(bin) ||
        writeTool(bin, "xdg-open", R"(printf '%s\n' "$1" >> "$QUILLO_TEST_OPENED")").isEmpty())
        return false;
    // Only the caller's copy of the environment changes, so this has to happen before that copy is
    // passed to startProgram().
    env.insert("PATH", bin + ":" + env.value("PATH"));
    env.insert("QUILLO_TEST_OPENED", openedFile());
    return true;
}

QString EndToEndTest::stderrText() const {
    QFile file(home.filePath("stderr.txt"));
    // The cut is made in bytes, before decoding, so the text can begin in the middle of a
    // multi-byte character.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll().right(4000))
                                          : QString();
}

QString EndToEndTest::logText() const {
    QFile file(home.filePath("state/Quillo/app.log"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString EndToEndTest::screenshotPath(const QString& name) const {
    return QStringLiteral(QUILLO_SCREENSHOT_DIR "/%1-%2.png").arg(screenshotPrefix_, name);
}

bool EndToEndTest::waitUntil(const std::function<bool()>& done, int timeoutMs, int intervalMs) {
    QDeadlineTimer deadline(timeoutMs);
    // The condition is tested before the deadline, so it runs at least once even with a timeout of
    // 0, and once more after the last sleep. The wait can therefore overrun by about one interval.
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QThread::msleep(static_cast<unsigned long>(intervalMs));
    }
    return true;
}

QString toolOutput(const QString& program, const QStringList& arguments, int* exitCode) {
    QProcess process;
    process.start(program, arguments);
    const bool finished = process.waitForFinished(30000);
    if (exitCode)
        *exitCode =
            finished && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace fixtures
