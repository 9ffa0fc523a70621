/*
 * Takes a screenshot over D-Bus, with the answer in two parts: the method call returns the path of
 * a request object, and the picture's address comes in that object's Response signal. capture()
 * listens on the expected path and then makes the call; the reply can move the listening to
 * another path. An error reply or a Response ends the capture through end(). requestPath_ holds
 * the path listened to, and ended_ keeps finished() from being emitted twice.
 */
#include "Common/ScreenCapture/PortalScreenCapture.h"

#include "Kit/VyrLog.h"
#include "Platform/Uuid.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFile>
#include <QUrl>

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kScreenshot = QStringLiteral("org.freedesktop.portal.Screenshot");
const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");

}  // namespace

PortalScreenCapture::PortalScreenCapture(const QDBusConnection& bus, QObject* parent)
    : ScreenCapture(parent), bus_(bus) {}

PortalScreenCapture::~PortalScreenCapture() {
    if (!requestPath_.isEmpty())
        bus_.disconnect(kService, requestPath_, kRequest, QStringLiteral("Response"), this,
                        SLOT(onResponse(uint, QVariantMap)));
}

bool PortalScreenCapture::isAvailable(const QDBusConnection& bus) {
    // A bus without a connection has no interface object to ask, so this test must come first.
    if (!bus.isConnected() || !bus.interface()) return false;
    if (bus.interface()->isServiceRegistered(kService)) return true;
    // A service that is not running still counts when the bus can start it: the first call to it
    // does so.
    const QDBusReply<QStringList> activatable = bus.interface()->activatableServiceNames();
    return activatable.isValid() && activatable.value().contains(kService);
}

// Keeps one subscription at a time. When the path is the one already in use nothing changes, so
// there is no gap in which a Response could be missed.
void PortalScreenCapture::listen(const QString& requestPath) {
    if (requestPath == requestPath_) return;
    if (!requestPath_.isEmpty())
        bus_.disconnect(kService, requestPath_, kRequest, QStringLiteral("Response"), this,
                        SLOT(onResponse(uint, QVariantMap)));
    requestPath_ = requestPath;
    bus_.connect(kService, requestPath_, kRequest, QStringLiteral("Response"), this,
                 SLOT(onResponse(uint, QVariantMap)));
}

void PortalScreenCapture::capture(const QString& path) {
    path_ = path;
    // The portal answers on a request object named after the caller and this token; listening
    // before the call means the answer cannot come first.
    const QString token =
        QStringLiteral("quillo_") + Platform::Uuid::newString().remove(QLatin1Char('-')).toLower();
    // Builds the path the portal is expected to use: the unique name ":1.42" loses its colon and
    // becomes "1_42". Dots and dashes are not allowed in a D-Bus object path, which is also why
    // the token's dashes were removed.
    QString sender = bus_.baseService();
    sender.remove(0, 1).replace(QLatin1Char('.'), QLatin1Char('_'));
    listen(kPath + QStringLiteral("/request/") + sender + QLatin1Char('/') + token);

    QVariantMap options{{QStringLiteral("handle_token"), token},
                        {QStringLiteral("interactive"), true},
                        {QStringLiteral("modal"), true}};
    arguments_ = {kScreenshot + QStringLiteral(".Screenshot"), QStringLiteral("interactive"), path};
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kScreenshot, QStringLiteral("Screenshot"));
    call << QString() << options;
    // The watcher belongs to this object, so deleting the capture drops the pending answer and the
    // lambda does not run on a dead object.
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        QDBusPendingReply<QDBusObjectPath> reply = *w;
        // A call that failed has no request behind it, so no Response will follow and the capture
        // ends here.
        if (reply.isError()) {
            VYR_LOG_WARNING(QStringLiteral("Screenshot portal: ") + reply.error().message());
            end();
            return;
        }
        // Older portals choose the request's name themselves.
        listen(reply.value().path());
    });
}

void PortalScreenCapture::onResponse(uint response, const QVariantMap& results) {
    // 0: taken; 1: cancelled by the user; 2: failed.
    const QUrl uri(results.value(QStringLiteral("uri")).toString());
    // An address that is not a local file is left alone, and the capture then ends without a file
    // at path_.
    if (response == 0 && uri.isLocalFile()) {
        // A rename that fails is followed by a copy, and the original is removed after a
        // successful copy, so a failure does not lose the picture. Neither call overwrites a file
        // that already exists at path_.
        const QString taken = uri.toLocalFile();
        // The picture is ours: it moves, so that it does not stay behind where the portal put it.
        if (!QFile::rename(taken, path_) && QFile::copy(taken, path_)) QFile::remove(taken);
    } else if (response == 2) {
        VYR_LOG_WARNING(QStringLiteral("Screenshot portal failed"));
    }
    end();
}

// An error reply and a Response both lead here; the first one counts.
void PortalScreenCapture::end() {
    if (ended_) return;
    ended_ = true;
    emit finished();
}
