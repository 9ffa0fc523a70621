#pragma once

#include "Common/ScreenCapture/ScreenCapture.h"

class QProcess;

// A capture tool run as a child process: a program and its arguments, where "%f" stands for
// the file's path (the path is added as the last argument when no argument has "%f"). The
// command is split like a shell does with quotes, but no shell runs it.
class CommandScreenCapture : public ScreenCapture {
    Q_OBJECT
public:
    explicit CommandScreenCapture(const QString& command, QObject* parent = nullptr);
    ~CommandScreenCapture() override;

    // The first of the known interactive capture tools that is installed, as a command; empty
    // when none is.
    static QString installedToolCommand();

    void capture(const QString& path) override;
    QStringList arguments() const override { return arguments_; }

private:
    void end();

    QString command_;
    QStringList arguments_;
    QProcess* process_ = nullptr;
    bool ended_ = false;
};
