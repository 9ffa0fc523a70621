/*
 * Runs a separate D-Bus session as a child process and hands out connections to it. The
 * constructor blocks until the bus address has been read or an error is recorded, so validity
 * should be checked before connecting. The destructor drops the connections, then ends the
 * session.
 */
#include "support/PrivateSessionBus.h"

#include <QDeadlineTimer>
#include <QStandardPaths>

namespace fixtures {

PrivateSessionBus::PrivateSessionBus() : session_(std::make_unique<QProcess>()) {
    const QString runner = QStandardPaths::findExecutable(QStringLiteral("dbus-run-session"));
    if (runner.isEmpty()) {
        error_ = QStringLiteral("dbus-run-session is not installed");
        return;
    }
    // After printing the address the shell is replaced by cat, which keeps the session alive until
    // its input closes.
    session_->start(runner,
                    {QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"),
                     QStringLiteral("echo \"$DBUS_SESSION_BUS_ADDRESS\"; exec cat >/dev/null")});
    if (!session_->waitForStarted(5000)) {
        error_ = QStringLiteral("dbus-run-session did not start: ") + session_->errorString();
        return;
    }
    QByteArray line;
    QDeadlineTimer deadline(10000);
    // The address may arrive in pieces, so output is gathered up to the newline, for about 10
    // seconds at most or until the process exits.
    while (!line.contains('\n') && !deadline.hasExpired() &&
           session_->state() == QProcess::Running) {
        session_->waitForReadyRead(100);
        line += session_->readAllStandardOutput();
    }
    const QString address = QString::fromUtf8(line).trimmed();
    if (address.isEmpty()) {
        error_ = QStringLiteral("dbus-run-session gave no bus address: ") +
                 QString::fromLocal8Bit(session_->readAllStandardError());
        return;
    }
    address_ = address;
}

PrivateSessionBus::~PrivateSessionBus() {
    for (const QString& name : connectionNames_) QDBusConnection::disconnectFromBus(name);
    if (session_->state() != QProcess::NotRunning) {
        // End of input lets cat exit and the session with it; killing is the fallback after 5
        // seconds.
        session_->closeWriteChannel();
        if (!session_->waitForFinished(5000)) {
            session_->kill();
            session_->waitForFinished(2000);
        }
    }
}

QDBusConnection PrivateSessionBus::connect(const QString& name) {
    // The name is kept because the destructor disconnects by name.
    connectionNames_ << name;
    return QDBusConnection::connectToBus(address_, name);
}

}  // namespace fixtures
