#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>

namespace fixtures {

class X11Session;

// What the end-to-end tests share to run a program of ours on a private display, in a home
// folder of the test's own.

// The environment of a program on `session`'s display: Qt on X11, and its home, settings and
// state under `home`, so that nothing of the machine's user is read or written.
QProcessEnvironment programEnvironment(const X11Session& session, const QString& home);

// Checks `done` every `intervalMs` until it holds or `timeoutMs` is up; answers `done()`. The
// programs under test run in processes of their own: nothing here needs to serve events.
bool pollUntil(const std::function<bool()>& done, int timeoutMs, int intervalMs = 100);

// Starts `program` in `home` with `environment`, its output in home/stdout.txt and
// home/stderr.txt; answers whether it started.
bool startProgram(QProcess& process, const QString& program, const QStringList& arguments,
                  const QProcessEnvironment& environment, const QString& home);

// Ends a program the test started: asked to quit first, killed when it does not.
void stopProgram(QProcess& process);

// The end of what the program in `home` wrote to its standard error, for failure messages.
QString stderrTail(const QString& home);

// A fake "xdg-open" in home/bin, in place of the desktop's browser: it adds each address it is
// asked to open as a line of the file named by QUILLO_TEST_OPENED. Answers its path, or an
// empty text when it could not be written.
QString writeFakeOpener(const QString& home);

}  // namespace fixtures
