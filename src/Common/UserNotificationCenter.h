#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <optional>

class QDBusPendingCallWatcher;

// A desktop notification: what the window tells the user about a finished command (copied
// text, a squeezed document), shown at once. The server shows the title as its summary and the
// subtitle and the informative text as the body, one line each.
struct UserNotification {
    QString title;
    std::optional<QString> subtitle;
    QString informativeText;
    // The label of the one action; none gives a notification without action.
    std::optional<QString> actionButtonTitle;
    bool sound = false;
    // Called on the main thread when the user clicks the notification or its action.
    std::function<void()> activated;
};

// Posts notifications to the desktop's notification service (org.freedesktop.Notifications)
// and passes the user's click on one back to its `activated`. A desktop without the service
// costs a warning in the log; the command that posted goes on. Main thread; a notification
// scheduled from another thread is posted from the main thread a moment later.
class UserNotificationCenter : public QObject {
    Q_OBJECT
public:
    // The centre on the session bus, unless another one was installed.
    static UserNotificationCenter& defaultUserNotificationCenter();
    // Installs `center` as the default (a centre on a private bus, in tests); none restores
    // the session bus's.
    static void setDefaultUserNotificationCenter(UserNotificationCenter* center);

    explicit UserNotificationCenter(const QDBusConnection& bus, QObject* parent = nullptr);
    ~UserNotificationCenter() override;

    void scheduleNotification(UserNotification notification);

    // The notifications the service took and that are still open, by the service's id.
    size_t pendingCount() const { return pending_.size(); }

signals:
    // The service took the notification under `id`.
    void notificationDelivered(unsigned id);
    // The service could not be reached or refused it.
    void notificationFailed(const QString& error);
    // The user clicked notification `id`; its `activated` ran before.
    void notificationActivated(unsigned id);

private slots:
    void onActionInvoked(unsigned id, const QString& actionKey);
    void onNotificationClosed(unsigned id, unsigned reason);

private:
    void post(UserNotification notification);
    void onReply(QDBusPendingCallWatcher* watcher, UserNotification notification);

    QDBusConnection bus_;
    std::map<unsigned, UserNotification> pending_;
};
