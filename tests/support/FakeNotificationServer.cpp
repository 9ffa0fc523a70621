/*
 * Stands in for the desktop's notification service by exporting this object's own slots and
 * signals on the given connection. Incoming Notify calls are appended to a list in order of
 * arrival, and waitForNotifications() runs events until that list is long enough. In the other
 * direction, emitting one of the signals sends it out on the bus, which is how a test plays a
 * click.
 */
#include "support/FakeNotificationServer.h"

#include "support/PumpEvents.h"

namespace fixtures {

namespace {
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
}  // namespace

FakeNotificationServer::FakeNotificationServer(QDBusConnection connection)
    : connection_(std::move(connection)) {
    // ExportAllSignals is what carries ActionInvoked and NotificationClosed to the bus. The name
    // is claimed last, so whoever finds the service also finds its object.
    valid_ =
        connection_.isConnected() &&
        connection_.registerObject(
            kPath, this, QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals) &&
        connection_.registerService(kService);
}

FakeNotificationServer::~FakeNotificationServer() {
    if (!connection_.isConnected()) return;
    connection_.unregisterService(kService);
    connection_.unregisterObject(kPath);
}

bool FakeNotificationServer::waitForNotifications(size_t count, int timeoutMs) const {
    return pumpEventsUntil([&] { return received_.size() >= count; }, timeoutMs);
}

void FakeNotificationServer::invokeAction(unsigned id, const QString& key) {
    emit ActionInvoked(id, key);
}

unsigned FakeNotificationServer::Notify(const QString& appName, unsigned replacesId,
                                        const QString& appIcon, const QString& summary,
                                        const QString& body, const QStringList& actions,
                                        const QVariantMap& hints, int expireTimeout) {
    // A replacement keeps its id and uses up no new one: calls replacing 0, 1 and 0 answer 1, 1
    // and 2. Each of the three is recorded, so the list counts calls, not distinct notifications.
    // Ids start at 1 because 0 means that nothing is replaced.
    const unsigned id = replacesId ? replacesId : nextId_++;
    received_.push_back(
        {id, appName, replacesId, appIcon, summary, body, actions, hints, expireTimeout});
    return id;
}

// The signal goes out for whatever id is given, known or not, and the recorded notification stays
// in the list.
void FakeNotificationServer::CloseNotification(unsigned id) { emit NotificationClosed(id, 3); }

QStringList FakeNotificationServer::GetCapabilities() {
    return {QStringLiteral("actions"), QStringLiteral("body")};
}

QString FakeNotificationServer::GetServerInformation(QString& vendor, QString& version,
                                                     QString& specVersion) {
    vendor = QStringLiteral("tests");
    version = QStringLiteral("1");
    specVersion = QStringLiteral("1.2");
    return QStringLiteral("fake-notifications");
}

}  // namespace fixtures
