#pragma once

#include "support/PrivateSessionBus.h"
#include "support/X11Session.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace fixtures {

// The fixture of the end-to-end tests: a private X display with a window manager, a home folder
// of the test's own and, when asked for, a private session bus. The test is skipped when the
// display or the bus cannot be had. `quillo` is the program under test; it is stopped when the
// test ends, before the display goes.
class EndToEndTest : public ::testing::Test {
protected:
    enum class Bus { None, Private };
    // Screenshots are saved as QUILLO_SCREENSHOT_DIR/<screenshotPrefix>-<name>.png.
    explicit EndToEndTest(QString screenshotPrefix, Bus bus = Bus::None);

    // A fixture that sets up more calls this first, and returns when IsSkipped() or
    // HasFatalFailure() answers true.
    void SetUp() override;
    // A fixture that starts other programs stops them, then calls this.
    void TearDown() override;

    // The environment of a program on the display: Qt on X11, its home, settings and state in
    // `home` (nothing of the machine's user is read or written) and the private bus, if any.
    QProcessEnvironment environment() const;
    // Starts `program` in `home`, its output in home/stdout.txt and home/stderr.txt; answers
    // whether it started.
    bool startProgram(QProcess& process, const QString& program, const QStringList& arguments,
                      const QProcessEnvironment& environment) const;
    // Ends a program the test started: asked to quit first, killed when it does not.
    static void stop(QProcess& process);
    // Puts a fake "xdg-open" first on the PATH of `env`, in place of the desktop's browser: it
    // adds each address it is asked to open as a line of openedFile(). False when it could not
    // be written.
    bool addFakeOpener(QProcessEnvironment& env) const;
    QString openedFile() const { return home.filePath("opened.txt"); }
    // The end of what the program wrote to its standard error, for failure messages.
    QString stderrText() const;
    // The application's log as it stands.
    QString logText() const;
    QString screenshotPath(const QString& name) const;
    // The programs under test run in processes of their own: nothing here serves events.
    static bool waitUntil(const std::function<bool()>& done, int timeoutMs = 15000,
                          int intervalMs = 100);

    std::unique_ptr<X11Session> session;
    std::unique_ptr<PrivateSessionBus> bus;
    QTemporaryDir home;
    QProcess quillo;

private:
    QString screenshotPrefix_;
    Bus busWanted_;
};

// Runs a command-line tool (qpdf, pdftotext, ...) to its end; answers its standard output and,
// in `exitCode`, its exit code (-1 when it did not end normally within 30 seconds).
QString toolOutput(const QString& program, const QStringList& arguments, int* exitCode = nullptr);

}  // namespace fixtures
