/*
 * Starts a virtual X server, learns its display number from a temporary file, and then starts a
 * window manager on that display. The constructor returns at the first step that fails and leaves
 * the session invalid, so callers check isValid() before using the rest. The xdotool and
 * screenshot methods run short-lived processes with environment(), which ties them to this
 * display.
 */
#include "support/DesktopSession.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QThread>

namespace fixtures {

DesktopSession::DesktopSession() {
    // "import" is the screenshot tool that screenshot() runs. The first tool not found is the one
    // named in why().
    for (const char* tool : {"Xvfb", "openbox", "xdotool", "import"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            why_ = QStringLiteral("%1 is not installed").arg(QString::fromLatin1(tool));
            return;
        }
    }
    QTemporaryFile displayFile;
    if (!displayFile.open()) return;
    // Xvfb picks a free display and writes its number to file descriptor 3.
    xvfb_ = std::make_unique<QProcess>();
    // The script's "$0" is the argument after it, the temporary file's name, which keeps odd
    // characters in the path out of the script text. With exec, Xvfb takes over the shell's
    // process, so terminate() in the destructor reaches the server itself.
    xvfb_->start(QStringLiteral("sh"),
                 {QStringLiteral("-c"),
                  QStringLiteral("exec Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>\"$0\""),
                  displayFile.fileName()});
    QDeadlineTimer deadline(15000);
    // The file stays empty until the server is ready, so it is reopened on each turn. A content of
    // "99" gives the display ":99".
    while (display_.isEmpty() && !deadline.hasExpired()) {
        QFile file(displayFile.fileName());
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray number = file.readAll().trimmed();
            if (!number.isEmpty()) display_ = QStringLiteral(":") + QString::fromLatin1(number);
        }
        if (display_.isEmpty()) QThread::msleep(50);
    }
    if (display_.isEmpty()) {
        why_ = QStringLiteral("Xvfb did not start");
        return;
    }
    windowManager_ = std::make_unique<QProcess>();
    // environment() reads display_, so this has to come after the wait above.
    windowManager_->setProcessEnvironment(environment());
    windowManager_->start(QStringLiteral("openbox"), {});
    if (!windowManager_->waitForStarted(10000)) {
        why_ = QStringLiteral("openbox did not start");
        return;
    }
    // Until the window manager has taken the screen, windows would open unmanaged.
    QThread::msleep(500);
    valid_ = true;
}

DesktopSession::~DesktopSession() {
    // The window manager goes before the server it is connected to. Either pointer is null when
    // the constructor returned early.
    for (auto* process : {windowManager_.get(), xvfb_.get()}) {
        if (!process || process->state() == QProcess::NotRunning) continue;
        process->terminate();
        if (!process->waitForFinished(5000)) {
            process->kill();
            process->waitForFinished(2000);
        }
    }
}

QProcessEnvironment DesktopSession::environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display_);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // Keeps a program started here from finding the Wayland session of the machine's own desktop.
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return env;
}

QString DesktopSession::xdotool(const QStringList& arguments, int timeoutMs) const {
    QProcess tool;
    tool.setProcessEnvironment(environment());
    tool.start(QStringLiteral("xdotool"), arguments);
    tool.waitForFinished(timeoutMs);
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

QString DesktopSession::activateWindow(const QString& namePattern, int timeoutMs) const {
    QDeadlineTimer deadline(timeoutMs);
    // The deadline is checked between searches, and a single xdotool call may take up to its own
    // timeout, so the wait can run past timeoutMs.
    while (!deadline.hasExpired()) {
        const QString ids = xdotool({"search", "--onlyvisible", "--name", namePattern});
        if (!ids.isEmpty()) {
            // xdotool prints one id per line. With two matches such as "111" and "222", the last
            // one, "222", is activated and returned.
            const QString id = ids.split(u'\n').last();
            xdotool({"windowactivate", "--sync", id});
            xdotool({"windowfocus", "--sync", id});
            QThread::msleep(200);
            return id;
        }
        QThread::msleep(100);
    }
    return {};
}

QString DesktopSession::screenshot(const QString& name) const {
    const QString folder = QStringLiteral(QUILLO_TEST_OUTPUT_DIR "/screenshots");
    QDir().mkpath(folder);
    const QString path = folder + u'/' + name + QStringLiteral(".png");
    QProcess import;
    import.setProcessEnvironment(environment());
    import.start(QStringLiteral("import"), {"-window", "root", path});
    import.waitForFinished(15000);
    return path;
}

}  // namespace fixtures
