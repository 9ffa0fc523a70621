/*
 * Plays the desktop portal on a test's bus connection, in the thread that runs the portal's
 * events. Two small adaptors carry the D-Bus interfaces and forward each call to the portal
 * object, which works out the request path, records the call, schedules the Response signal and
 * returns the path as the method's reply. The request counter is shared by both methods and feeds
 * default tokens and screenshot file names. setScreenshot() has to come before the call it is
 * meant to influence.
 */
#include "support/FakeDesktopPortal.h"

#include "support/PumpEvents.h"

#include <QDBusAbstractAdaptor>
#include <QDBusMessage>
#include <QFile>
#include <QTimer>
#include <QUrl>

#include <unistd.h>

namespace fixtures {

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");

// Holds no state of its own. The portal is both its QObject parent, which deletes it, and the
// target of its calls.
class ScreenshotAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")
public:
    explicit ScreenshotAdaptor(FakeDesktopPortal* portal)
        : QDBusAbstractAdaptor(portal), portal_(portal) {}
public slots:
    QDBusObjectPath Screenshot(const QString&, const QVariantMap& options) {
        return portal_->screenshot(options);
    }

private:
    FakeDesktopPortal* portal_;
};

class OpenURIAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.OpenURI")
public:
    explicit OpenURIAdaptor(FakeDesktopPortal* portal)
        : QDBusAbstractAdaptor(portal), portal_(portal) {}
public slots:
    QDBusObjectPath OpenFile(const QString&, const QDBusUnixFileDescriptor& fd,
                             const QVariantMap& options) {
        return portal_->openFile(fd, options);
    }

private:
    FakeDesktopPortal* portal_;
};

// Rewinds first, because a passed descriptor shares its file offset with the sender, who may have
// left it at the end after writing. Where seeking is impossible, as on a pipe, the failure is
// ignored and reading starts at the current position. A read error ends the loop like the end of
// the file does, keeping what was read so far.
QByteArray readAll(int fd) {
    QByteArray data;
    char buffer[4096];
    ::lseek(fd, 0, SEEK_SET);
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) data.append(buffer, n);
    return data;
}

}  // namespace

FakeDesktopPortal::FakeDesktopPortal(QDBusConnection connection)
    : connection_(std::move(connection)) {
    // The adaptors have to be children of the portal, since registerObject() with its default
    // options exports an object's adaptors and not its own slots.
    new ScreenshotAdaptor(this);
    new OpenURIAdaptor(this);
    // The object is registered before the name, so a client that sees the service appear can
    // already call it. The first step that fails stops the rest and leaves the portal invalid.
    valid_ = connection_.isConnected() && connection_.registerObject(kPath, this) &&
             connection_.registerService(kService);
}

FakeDesktopPortal::~FakeDesktopPortal() {
    if (!connection_.isConnected()) return;
    connection_.unregisterService(kService);
    connection_.unregisterObject(kPath);
}

bool FakeDesktopPortal::waitForCalls(size_t count, int timeoutMs) const {
    return pumpEventsUntil([&] { return calls_.size() >= count; }, timeoutMs);
}

QString FakeDesktopPortal::requestPath(const QString& caller, const QVariantMap& options) const {
    QString sender = caller;
    // Drops the leading colon of the unique bus name and replaces its dots: ":1.42" becomes
    // "1_42". Without a handle token, the first request then gets
    // "/org/freedesktop/portal/desktop/request/1_42/t0".
    sender.remove(0, 1).replace(QLatin1Char('.'), QLatin1Char('_'));
    const QString token =
        options.value(QStringLiteral("handle_token"), QStringLiteral("t%1").arg(requests_))
            .toString();
    return kPath + QStringLiteral("/request/") + sender + QLatin1Char('/') + token;
}

QDBusObjectPath FakeDesktopPortal::screenshot(const QVariantMap& options) {
    // message() is meaningful only while a D-Bus call is being delivered, so the caller's name has
    // to be taken here and not in the delayed answer. The path is also built before the counter
    // moves, which makes the first default token t0.
    const QString request = requestPath(message().service(), options);
    ++requests_;
    calls_.push_back({QStringLiteral("Screenshot"), request, options, {}});
    if (png_.isEmpty()) {
        respond(request, 1, {});  // the user cancelled
    } else {
        // The counter has already moved and counts OpenFile calls too: a first screenshot is
        // "Screenshot 1.png", but after one OpenFile it is "Screenshot 2.png".
        saved_ = folder_ + QStringLiteral("/Screenshot %1.png").arg(requests_);
        QFile file(saved_);
        if (file.open(QIODevice::WriteOnly)) file.write(png_);
        file.close();
        respond(request, 0, {{QStringLiteral("uri"), QUrl::fromLocalFile(saved_).toString()}});
    }
    return QDBusObjectPath(request);
}

QDBusObjectPath FakeDesktopPortal::openFile(const QDBusUnixFileDescriptor& fd,
                                            const QVariantMap& options) {
    const QString request = requestPath(message().service(), options);
    ++requests_;
    // The content is read during the call and stored as bytes, so a test can compare it after the
    // descriptor is closed. An invalid descriptor is recorded as empty content and is still
    // answered with 0.
    calls_.push_back({QStringLiteral("OpenFile"), request, options,
                      fd.isValid() ? readAll(fd.fileDescriptor()) : QByteArray()});
    respond(request, 0, {});
    return QDBusObjectPath(request);
}

void FakeDesktopPortal::respond(const QString& requestPath, uint response,
                                const QVariantMap& results) {
    // After the method's reply, as the real portal answers once the user is done.
    QTimer::singleShot(20, this, [this, requestPath, response, results] {
        // The values were captured by copy because this runs after the method has returned. With
        // the portal as the timer's context, a pending answer is dropped if the portal is
        // destroyed first.
        QDBusMessage signal = QDBusMessage::createSignal(
            requestPath, QStringLiteral("org.freedesktop.portal.Request"),
            QStringLiteral("Response"));
        signal << response << results;
        connection_.send(signal);
    });
}

}  // namespace fixtures

#include "FakeDesktopPortal.moc"
