/*
 * Keeps the latest Qt messages in memory while passing them on. Once installed, keep() receives
 * each message on whichever thread logs it, stores a formatted line under linesMutex and forwards
 * the message; text() copies the lines out under the same lock.
 */
#include "Kit/Support/SupportConsoleLog.h"

#include <QDateTime>
#include <QStringList>
#include <QtGlobal>

#include <cstdio>
#include <deque>
#include <mutex>

namespace {

std::mutex linesMutex;
std::deque<QString> lines;
QtMessageHandler previousHandler = nullptr;
std::once_flag installed;

const char* typeName(QtMsgType type) {
    switch (type) {
    case QtDebugMsg: return "debug";
    case QtInfoMsg: return "info";
    case QtWarningMsg: return "warning";
    case QtCriticalMsg: return "critical";
    case QtFatalMsg: return "fatal";
    }
    return "message";
}

void keep(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    {
        // The lock ends with this block, before forwarding: a previous handler that logs would
        // re-enter keep() and deadlock on the mutex.
        std::lock_guard lock(linesMutex);
        lines.push_back(QStringLiteral("%1 [%2] %3")
                            .arg(QDateTime::currentDateTime().toString(Qt::ISODateWithMs),
                                 QLatin1String(typeName(type)), message));
        while (int(lines.size()) > SupportConsoleLog::maxLines) lines.pop_front();
    }
    if (previousHandler) {
        previousHandler(type, context, message);
    } else {
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    }
}

}  // namespace

void SupportConsoleLog::install() {
    // A second installation would return keep() itself as the previous handler, and each message
    // would then recurse without end.
    std::call_once(installed, [] { previousHandler = qInstallMessageHandler(keep); });
}

QByteArray SupportConsoleLog::text() {
    std::lock_guard lock(linesMutex);
    QByteArray text;
    for (const QString& line : lines) text += line.toUtf8() + '\n';
    return text;
}
