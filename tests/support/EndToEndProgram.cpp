/*
 * Runs a program under test as a separate process on a private X display. A test builds the
 * environment, starts the program, polls for an effect and stops it; stderrTail() then reads the
 * file that startProgram() set up, so both need the same home.
 */
#include "support/EndToEndProgram.h"

#include "support/FakeTools.h"
#include "support/X11Session.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

namespace fixtures {

QProcessEnvironment programEnvironment(const X11Session& session, const QString& home) {
    QProcessEnvironment env = session.environment();
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("XDG_CONFIG_HOME", QDir(home).filePath("config"));
    env.insert("XDG_STATE_HOME", QDir(home).filePath("state"));
    env.insert("HOME", home);
    return env;
}

// The condition is checked before the deadline, so it runs at least once even with a timeout of 0.
// With 250 ms and steps of 100 ms, it is checked at about 0, 100, 200 and 300 ms.
bool pollUntil(const std::function<bool()>& done, int timeoutMs, int intervalMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QThread::msleep(static_cast<unsigned long>(intervalMs));
    }
    return true;
}

bool startProgram(QProcess& process, const QString& program, const QStringList& arguments,
                  const QProcessEnvironment& environment, const QString& home) {
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(home);
    process.setStandardOutputFile(QDir(home).filePath("stdout.txt"));
    process.setStandardErrorFile(QDir(home).filePath("stderr.txt"));
    process.start(program, arguments);
    return process.waitForStarted(10000);
}

void stopProgram(QProcess& process) {
    if (process.state() == QProcess::NotRunning) return;
    process.terminate();
    if (!process.waitForFinished(5000)) process.kill();
    process.waitForFinished(2000);
}

QString stderrTail(const QString& home) {
    QFile file(QDir(home).filePath("stderr.txt"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll().right(4000))
                                          : QString();
}

QString writeFakeOpener(const QString& home) {
    if (!QDir(home).mkpath("bin")) return {};
    // The script needs QUILLO_TEST_OPENED in the environment of whoever calls it, and is found by
    // name when home/bin comes first in PATH.
    return writeTool(QDir(home).filePath("bin"), "xdg-open",
                     R"(printf '%s\n' "$1" >> "$QUILLO_TEST_OPENED")");
}

}  // namespace fixtures
