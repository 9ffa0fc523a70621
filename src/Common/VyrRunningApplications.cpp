/*
 * Reads the names registered on a D-Bus connection and turns them into a sorted text, one a line.
 * The two steps are separate, so a list from elsewhere can be formatted too.
 */
#include "Common/VyrRunningApplications.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>

#include <algorithm>

QStringList VyrRunningApplications::onSessionBus() {
    return onBus(QDBusConnection::sessionBus());
}

QStringList VyrRunningApplications::onBus(const QDBusConnection& connection) {
    if (!connection.isConnected() || !connection.interface()) return {};
    // A failed call gives an empty list here, just as a missing connection does.
    const QStringList names = connection.interface()->registeredServiceNames().value();
    QStringList ids;
    for (const QString& name : names)
        if (!name.startsWith(u':')) ids << name;
    return ids;
}

QString VyrRunningApplications::format(const QStringList& ids) {
    QStringList kept;
    for (const QString& id : ids) {
        // Unique names such as ":1.42" are dropped here again, as the list need not come from the
        // bus.
        if (id.isEmpty() || id.startsWith(u':') || id.startsWith(QLatin1String("org.freedesktop.")))
            continue;
        if (!kept.contains(id)) kept << id;
    }
    std::stable_sort(kept.begin(), kept.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return kept.join(u'\n');
}
