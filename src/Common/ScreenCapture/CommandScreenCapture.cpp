/*
 * Takes a screenshot by running an external program as a child process. capture() splits the
 * command, puts the file's path into the arguments and starts the program. The program's exit, a
 * failed start and an empty command all lead to end(), which emits finished() once. The caller
 * learns the outcome from whether the file exists.
 */
#include "Common/ScreenCapture/CommandScreenCapture.h"

#include "Kit/VyrLog.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

namespace {

// Interactive area selection writing a PNG file, in the order they are tried: the desktops'
// own tools first, ImageMagick's import (on any X server) last.
const char* const kKnownTools[] = {
    "gnome-screenshot --area --file=%f",
    "spectacle --background --nonotify --region --output %f",
    "xfce4-screenshooter --region --save %f",
    "maim --select %f",
    "scrot --select %f",
    "import %f",
};

}  // namespace

CommandScreenCapture::CommandScreenCapture(const QString& command, QObject* parent)
    : ScreenCapture(parent), command_(command) {}

// A tool still waiting for the user's selection is killed with the object; the wait for its exit
// is limited to two seconds.
CommandScreenCapture::~CommandScreenCapture() {
    if (process_ && process_->state() != QProcess::NotRunning) {
        process_->kill();
        process_->waitForFinished(2000);
    }
}

QString CommandScreenCapture::installedToolCommand() {
    for (const char* tool : kKnownTools) {
        // Just the program's name is looked up. The whole command is returned with its "%f" still
        // in place, ready for the constructor.
        const QString command = QString::fromLatin1(tool);
        const QStringList parts = QProcess::splitCommand(command);
        if (!QStandardPaths::findExecutable(parts.first()).isEmpty()) return command;
    }
    return {};
}

void CommandScreenCapture::capture(const QString& path) {
    // Split before the path is put in, so a path with spaces stays one argument: "maim --select
    // %f" with "/tmp/a b.png" gives "--select" and "/tmp/a b.png".
    QStringList parts = QProcess::splitCommand(command_);
    const QString program = parts.isEmpty() ? QString() : parts.takeFirst();
    bool placed = false;
    for (QString& part : parts) {
        if (!part.contains(QLatin1String("%f"))) continue;
        part.replace(QLatin1String("%f"), path);
        placed = true;
    }
    if (!placed) parts << path;
    arguments_ = parts;

    if (program.isEmpty()) {
        VYR_LOG_WARNING(QStringLiteral("No screen capture command"));
        // Deferred to the event loop, so that finished() does not arrive before capture() has
        // returned.
        QTimer::singleShot(0, this, &CommandScreenCapture::end);
        return;
    }
    process_ = new QProcess(this);
    process_->setProcessChannelMode(QProcess::ForwardedChannels);
    // The tool reads an empty input and cannot wait for text from the terminal.
    process_->setStandardInputFile(QProcess::nullDevice());
    connect(process_, &QProcess::finished, this, &CommandScreenCapture::end);
    connect(process_, &QProcess::errorOccurred, this,
            [this, program](QProcess::ProcessError error) {
                // QProcess does not emit finished() for a program that failed to start, so that
                // case must end the capture here. A crash also reports an error, but finished()
                // follows it.
                if (error != QProcess::FailedToStart) return;
                VYR_LOG_WARNING(QStringLiteral("Cannot start the screen capture tool ") + program);
                end();
            });
    process_->start(program, parts);
}

void CommandScreenCapture::end() {
    // The exit status is not examined: the file tells whether the user took a screenshot.
    if (ended_) return;
    ended_ = true;
    emit finished();
}
