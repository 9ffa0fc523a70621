/*
 * Sends desktop notifications over D-Bus without waiting for the server and routes clicks back to
 * the code that posted them. scheduleNotification() moves to the centre's own thread, post()
 * builds the asynchronous Notify call, and onReply() learns the id the server chose. Notifications
 * with an action are then kept in pending_ under that id until a click or a close signal removes
 * them. As pending_ has no lock, it may be touched on that thread only.
 */
#include "Common/UserNotificationCenter.h"

#include "Kit/VyrLog.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QPointer>
#include <QThread>
#include <QVariantMap>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
// The key of the click on the notification itself, and of its one button.
const QString kDefaultAction = QStringLiteral("default");
const QString kOpenAction = QStringLiteral("open");

// A QPointer, so that destroying an installed centre brings the session bus's centre back as the
// default.
QPointer<UserNotificationCenter>& installedCenter() {
    static QPointer<UserNotificationCenter> center;
    return center;
}

}  // namespace

UserNotificationCenter& UserNotificationCenter::defaultUserNotificationCenter() {
    if (UserNotificationCenter* center = installedCenter()) return *center;
    static auto* sessionCenter =
        new UserNotificationCenter(QDBusConnection::sessionBus(), QCoreApplication::instance());
    return *sessionCenter;
}

void UserNotificationCenter::setDefaultUserNotificationCenter(UserNotificationCenter* center) {
    installedCenter() = center;
}

UserNotificationCenter::UserNotificationCenter(const QDBusConnection& bus, QObject* parent)
    : QObject(parent), bus_(bus) {
    // Without a connection there is nothing to subscribe to; the object stays usable, and each
    // post then reports its failure.
    if (!bus_.isConnected()) return;
    bus_.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                 SLOT(onActionInvoked(uint, QString)));
    bus_.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                 SLOT(onNotificationClosed(uint, uint)));
}

UserNotificationCenter::~UserNotificationCenter() {
    if (!bus_.isConnected()) return;
    bus_.disconnect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                    SLOT(onActionInvoked(uint, QString)));
    bus_.disconnect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                    SLOT(onNotificationClosed(uint, uint)));
}

void UserNotificationCenter::scheduleNotification(UserNotification notification) {
    // The queued call has this object as its context, so it runs on the object's thread and is
    // dropped if the centre is destroyed first.
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this,
            [this, notification = std::move(notification)]() mutable {
                post(std::move(notification));
            },
            Qt::QueuedConnection);
        return;
    }
    post(std::move(notification));
}

void UserNotificationCenter::post(UserNotification notification) {
    if (!bus_.isConnected()) {
        const QString error = QStringLiteral("no session bus");
        VYR_LOG_WARNING(QStringLiteral("Cannot post notification: ") + error);
        emit notificationFailed(error);
        return;
    }
    // Empty parts are skipped so that the body gets no blank line: subtitle "A" and text "B" give
    // "A\nB", and "B" alone gives "B".
    QStringList lines;
    if (notification.subtitle && !notification.subtitle->isEmpty()) lines << *notification.subtitle;
    if (!notification.informativeText.isEmpty()) lines << notification.informativeText;
    QStringList actions;
    // The list alternates key and label, so the title "Show" becomes default, Show, open, Show.
    if (notification.actionButtonTitle) {
        // The click on the notification does what its button does.
        actions << kDefaultAction << *notification.actionButtonTitle << kOpenAction
                << *notification.actionButtonTitle;
    }
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral(QUILLO_APP_ID));
    if (!notification.sound) hints.insert(QStringLiteral("suppress-sound"), true);

    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    // Order and types must match the Notify signature: 0u is the unsigned id of a notification to
    // replace, here none, and -1 leaves the display time to the server.
    call << QCoreApplication::applicationName() << 0u << QStringLiteral(QUILLO_APP_ID)
         << notification.title << lines.join(QLatin1Char('\n')) << actions << hints << -1;
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    // The id is unknown until the reply arrives, so the lambda holds the notification meanwhile;
    // it is mutable so that it can move it on.
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, notification = std::move(notification)](QDBusPendingCallWatcher* w) mutable {
                onReply(w, std::move(notification));
            });
}

void UserNotificationCenter::onReply(QDBusPendingCallWatcher* watcher,
                                     UserNotification notification) {
    // Deletion is deferred because the watcher is still emitting the signal that led here.
    watcher->deleteLater();
    QDBusPendingReply<unsigned> reply = *watcher;
    if (reply.isError()) {
        const QString error = reply.error().message();
        VYR_LOG_WARNING(QStringLiteral("Cannot post notification: ") + error);
        emit notificationFailed(error);
        return;
    }
    const unsigned id = reply.value();
    // Only a notification with an action can be clicked through to activated, so others are not
    // stored and do not count in pendingCount().
    if (notification.actionButtonTitle) pending_[id] = std::move(notification);
    emit notificationDelivered(id);
}

void UserNotificationCenter::onActionInvoked(unsigned id, const QString& actionKey) {
    if (actionKey != kDefaultAction && actionKey != kOpenAction) return;
    // The signal also reports clicks on notifications of other programs; ids not stored here are
    // ignored.
    auto it = pending_.find(id);
    if (it == pending_.end()) return;
    // Servers close an activated notification, but not all of them say so.
    UserNotification notification = std::move(it->second);
    // Erased before the callback runs, so a second signal for the same id finds nothing and
    // activated runs at most once.
    pending_.erase(it);
    if (notification.activated) notification.activated();
    emit notificationActivated(id);
}

// Erasing an unknown id does nothing, which covers a close signal that follows a click.
void UserNotificationCenter::onNotificationClosed(unsigned id, unsigned) { pending_.erase(id); }
