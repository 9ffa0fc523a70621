#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <vector>

namespace fixtures {

// A desktop notification service (org.freedesktop.Notifications) of the test's own, on a bus
// connection it is given (a PrivateSessionBus). It keeps every notification it is sent and
// can play the user's click on one of its actions.
class FakeNotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Received {
        unsigned id = 0;
        QString appName;
        unsigned replacesId = 0;
        QString appIcon;
        QString summary;
        QString body;
        QStringList actions;  // key, label, key, label, ...
        QVariantMap hints;
        int expireTimeout = 0;
    };

    explicit FakeNotificationServer(QDBusConnection connection);
    ~FakeNotificationServer() override;

    // False when the service name or the object could not be registered.
    bool isValid() const { return valid_; }
    const std::vector<Received>& received() const { return received_; }
    // Serves the bus until `count` notifications came or the time is up.
    bool waitForNotifications(size_t count, int timeoutMs = 10000) const;
    // As if the user clicked the action `key` of notification `id`.
    void invokeAction(unsigned id, const QString& key);

public slots:
    unsigned Notify(const QString& appName, unsigned replacesId, const QString& appIcon,
                    const QString& summary, const QString& body, const QStringList& actions,
                    const QVariantMap& hints, int expireTimeout);
    void CloseNotification(unsigned id);
    QStringList GetCapabilities();
    QString GetServerInformation(QString& vendor, QString& version, QString& specVersion);

signals:
    void ActionInvoked(unsigned id, const QString& actionKey);
    void NotificationClosed(unsigned id, unsigned reason);

private:
    QDBusConnection connection_;
    bool valid_ = false;
    unsigned nextId_ = 1;
    std::vector<Received> received_;
};

}  // namespace fixtures
