#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QString>

#include <memory>

namespace fixtures {

// A D-Bus session bus of the test's own: `dbus-run-session` around a shell that prints the
// bus address and then waits on its standard input. Closing that input ends the session.
// Connections made through it are closed when it ends.
class PrivateSessionBus {
public:
    PrivateSessionBus();
    ~PrivateSessionBus();
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    // False when dbus-run-session is missing or did not start; `error()` says why.
    bool isValid() const { return !address_.isEmpty(); }
    QString error() const { return error_; }
    // The value for DBUS_SESSION_BUS_ADDRESS of programs that should use this bus.
    QString address() const { return address_; }

    // A new connection of this process to the bus, under a name of its own.
    QDBusConnection connect(const QString& name);

private:
    std::unique_ptr<QProcess> session_;
    QString address_;
    QString error_;
    QStringList connectionNames_;
};

}  // namespace fixtures
