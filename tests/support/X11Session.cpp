/*
 * Starts Xvfb, reads the display number it prints, starts openbox on that display and then drives
 * windows through short-lived xdotool processes. Those calls go through run(), which blocks until
 * the program ends or its time is up and passes it environment(), so display_ has to be set before
 * the first of them. Windows are awaited by polling against a deadline. A failed start leaves
 * valid_ false and a message in error_.
 */
#include "X11Session.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSize>
#include <QStandardPaths>
#include <QThread>

namespace fixtures {

namespace {

// Accepts null because an early return from the constructor leaves processes uncreated. One that
// ignores the polite request is killed after 3 seconds.
void stop(QProcess* process) {
    if (!process || process->state() == QProcess::NotRunning) return;
    process->terminate();
    if (!process->waitForFinished(3000)) {
        process->kill();
        process->waitForFinished(3000);
    }
}

}  // namespace

X11Session::X11Session() {
    for (const char* tool : {"Xvfb", "openbox", "xdotool"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            error_ = QStringLiteral("%1 is not installed").arg(QString::fromLatin1(tool));
            return;
        }
    }
    // Xvfb picks a free display and writes its number to the descriptor given: its stdout.
    xvfb_ = std::make_unique<QProcess>();
    xvfb_->setProcessChannelMode(QProcess::SeparateChannels);
    xvfb_->setStandardErrorFile(QProcess::nullDevice());
    xvfb_->start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                          QStringLiteral("-screen"), QStringLiteral("0"),
                                          QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                                          QStringLiteral("tcp")});
    QByteArray number;
    QDeadlineTimer deadline(15000);
    // The number may arrive in pieces and is complete only at the newline: a lone `9` could be the
    // start of `99`. If Xvfb exits, the loop ends without using up the 15 seconds.
    while (!number.contains('\n') && !deadline.hasExpired() && xvfb_->state() != QProcess::NotRunning) {
        xvfb_->waitForReadyRead(200);
        number += xvfb_->readAllStandardOutput();
    }
    if (!number.contains('\n')) {
        error_ = QStringLiteral("Xvfb did not start");
        return;
    }
    // Must come before environment() is called for openbox, which would otherwise get an empty
    // DISPLAY.
    display_ = QLatin1Char(':') + QString::fromLatin1(number.trimmed());

    windowManager_ = std::make_unique<QProcess>();
    windowManager_->setProcessEnvironment(environment());
    windowManager_->setStandardOutputFile(QProcess::nullDevice());
    windowManager_->setStandardErrorFile(QProcess::nullDevice());
    windowManager_->start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    // The window manager is up once it announces its desktops.
    deadline = QDeadlineTimer(15000);
    int exitCode = -1;
    // The deadline is checked only between calls, and one xdotool call may itself take up to 10
    // seconds, so the wait can run past 15.
    while (!deadline.hasExpired()) {
        xdotool({QStringLiteral("get_num_desktops")}, &exitCode);
        if (exitCode == 0) break;
        QThread::msleep(100);
    }
    if (exitCode != 0) {
        error_ = QStringLiteral("openbox did not start");
        return;
    }
    valid_ = true;
}

// The window manager goes first, while the display it is connected to still exists.
X11Session::~X11Session() {
    stop(windowManager_.get());
    stop(xvfb_.get());
}

QProcessEnvironment X11Session::environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display_);
    // A toolkit that prefers Wayland could otherwise open its windows on the user's desktop.
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // Programs on the test's display never reach the user's session bus (a Quillo running
    // there would take their files); a test that needs a bus gives its own.
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    return env;
}

QString X11Session::run(const QString& program, const QStringList& arguments, int* exitCode,
                        int timeoutMs) const {
    QProcess process;
    process.setProcessEnvironment(environment());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, arguments);
    const bool finished = process.waitForFinished(timeoutMs);
    if (!finished) {
        process.kill();
        process.waitForFinished(1000);
    }
    // A crash, a timeout and a program that could not be started all give -1. Output printed
    // before a timeout is still returned, so only the exit code tells a full answer from a partial
    // one.
    if (exitCode)
        *exitCode = finished && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString X11Session::xdotool(const QStringList& arguments, int* exitCode) const {
    return run(QStringLiteral("xdotool"), arguments, exitCode);
}

QStringList X11Session::windows(const QString& title) const {
    return xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), title})
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString X11Session::waitForWindow(const QString& title, int timeoutMs,
                                  const std::function<bool(const QString&)>& accept) const {
    QDeadlineTimer deadline(timeoutMs);
    // Windows that `accept` turned down are offered again each round, so it can wait for a state a
    // window reaches later, such as its final size. A timeout of 0 ends without a single search.
    while (!deadline.hasExpired()) {
        for (const QString& id : windows(title))
            if (!accept || accept(id)) return id;
        QThread::msleep(100);
    }
    return QString();
}

QSize X11Session::windowSize(const QString& id) const {
    const QString text = xdotool({QStringLiteral("getwindowgeometry"), id});
    // `Geometry: 800x600` gives QSize(800, 600); output without such a line gives an invalid
    // QSize.
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Geometry: (\\d+)x(\\d+)")).match(text);
    return size.hasMatch() ? QSize(size.captured(1).toInt(), size.captured(2).toInt()) : QSize();
}

void X11Session::moveMouse(const QString& id, const QPoint& point) const {
    // Relative to the window, since the positions reported under a reparenting window manager
    // include its frame.
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("--window"), id,
             QString::number(point.x()), QString::number(point.y())});
}

void X11Session::click(const QString& id, const QPoint& point, int button) const {
    // The click names no window and lands wherever the pointer is, so the move has to come first.
    moveMouse(id, point);
    xdotool({QStringLiteral("click"), QString::number(button)});
}

void X11Session::keys(const QString& id, const QStringList& sequence) const {
    // The key calls name no window either and go to the one with the focus; --sync waits until the
    // activation has taken effect.
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), id});
    for (const QString& key : sequence)
        xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), key});
}

void X11Session::type(const QString& id, const QString& text, int delayMs) const {
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), id});
    // This call has run()'s default limit of 10 seconds, so at 20 ms a key the text has to stay
    // below about 500 characters.
    xdotool({QStringLiteral("type"), QStringLiteral("--clearmodifiers"), QStringLiteral("--delay"),
             QString::number(delayMs), text});
}

QString X11Session::pressUntilWindow(const QString& id, const QString& key, const QString& title,
                                     int timeoutMs) const {
    QDeadlineTimer deadline(timeoutMs);
    do {
        // Pressed at least once, even with a timeout of 0, and again after each second without a
        // match. The key must therefore bear repeating, and a window already open under that title
        // ends the wait at once.
        keys(id, {key});
        const QString found = waitForWindow(title, 1000);
        if (!found.isEmpty()) return found;
    } while (!deadline.hasExpired());
    return QString();
}

bool X11Session::screenshot(const QString& path) const {
    QDir().mkpath(QFileInfo(path).absolutePath());
    int exitCode = -1;
    run(QStringLiteral(QUILLO_SCREENSHOT_TOOL), {path}, &exitCode);
    // The size of a missing file is 0, so success needs both a zero exit code and a file with
    // content.
    return exitCode == 0 && QFileInfo(path).size() > 0;
}

}  // namespace fixtures
