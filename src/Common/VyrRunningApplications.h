#pragma once

#include <QString>
#include <QStringList>

class QDBusConnection;

// The applications running on the desktop, by their application ids: the well-known names on
// the session bus (an application that registers with the desktop owns its id there).
class VyrRunningApplications {
public:
    // The session bus's names; empty without a session bus.
    static QStringList onSessionBus();
    static QStringList onBus(const QDBusConnection& connection);
    // Each id once, the desktop's own services ("org.freedesktop.") and bus-unique names left
    // out, sorted without regard to case, joined by line breaks.
    static QString format(const QStringList& ids);
};
