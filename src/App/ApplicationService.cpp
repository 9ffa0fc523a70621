/*
 * Keeps one running instance per bus name and passes later launches to it. The first process
 * claims the name and serves a virtual object; another process sends its request with handOver as
 * blocking calls. handleMessage answers these calls and turns them into signals. The object path
 * is derived from the name on both sides, so the two must use the same name.
 */
#include "App/ApplicationService.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QTimer>

ApplicationService::ApplicationService(const QDBusConnection& bus, const QString& name, QObject* parent)
    : QDBusVirtualObject(parent), bus_(bus), name_(name) {}

ApplicationService::~ApplicationService() {
    if (!registered_) return;
    bus_.unregisterObject(objectPath(name_));
    bus_.unregisterService(name_);
}

QString ApplicationService::objectPath(const QString& name) {
    QString path = name;
    // Object paths allow only letters, digits and underscores between slashes: org.example.my-app
    // becomes /org/example/my_app.
    path.replace(QLatin1Char('.'), QLatin1Char('/')).replace(QLatin1Char('-'), QLatin1Char('_'));
    return QLatin1Char('/') + path;
}

ApplicationService::Claim ApplicationService::claim() {
    if (!bus_.isConnected() || !bus_.interface()) return Claim::NoBus;
    // The object is registered before the name, so a caller that finds the name owned also finds
    // the object behind it.
    if (!registered_ && !bus_.registerVirtualObject(objectPath(name_), this)) return Claim::NoBus;
    registered_ = true;
    // Without queueing, a name already owned is reported at once instead of being granted later,
    // and no other process can replace the owner.
    const auto reply = bus_.interface()->registerService(name_, QDBusConnectionInterface::DontQueueService,
                                                         QDBusConnectionInterface::DontAllowReplacement);
    if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered) return Claim::First;
    // The object is withdrawn again, so the destructor has nothing to undo after a failed claim.
    bus_.unregisterObject(objectPath(name_));
    registered_ = false;
    return reply.isValid() ? Claim::Taken : Claim::NoBus;
}

bool ApplicationService::handOver(const QDBusConnection& bus, const LaunchRequest& request, const QString& name,
                                  int timeoutMs) {
    if (!bus.isConnected()) return false;
    const QString path = objectPath(name);
    auto call = [&](const QString& method, const QVariantList& arguments = {}) {
        QDBusMessage message = QDBusMessage::createMethodCall(name, path, name, method);
        message.setArguments(arguments);
        return bus.call(message, QDBus::Block, timeoutMs).type() == QDBusMessage::ReplyMessage;
    };
    if (request.isReopen()) return call(QStringLiteral("Reopen"));
    // The calls stop at the first failure, so false can also mean that an earlier part was already
    // delivered. The timeout applies to each call, not to the whole handover.
    if (!request.urls.isEmpty() && !call(QStringLiteral("Open"), {request.urlsForBus()})) return false;
    if (request.newDocument && !call(QStringLiteral("NewDocument"))) return false;
    return !request.importClipboard || call(QStringLiteral("Import"));
}

QString ApplicationService::introspect(const QString&) const {
    return QStringLiteral(R"(<interface name="%1">
  <method name="Open"><arg name="urls" type="as" direction="in"/></method>
  <method name="Reopen"/>
  <method name="Import"/>
  <method name="NewDocument"/>
</interface>
)")
        .arg(name_);
}

bool ApplicationService::handleMessage(const QDBusMessage& message, const QDBusConnection& connection) {
    // Returning false leaves the message to Qt as not handled here.
    if (message.type() != QDBusMessage::MethodCallMessage || message.interface() != name_) return false;
    const QString member = message.member();
    if (member == QLatin1String("Open") && message.signature() == QLatin1String("as")) {
        const QList<QUrl> urls = LaunchRequest::urlsFromBus(message.arguments().value(0).toStringList());
        connection.send(message.createReply());
        // The reply goes out first and the signal waits for the event loop, so the blocked caller
        // does not wait for the opening. With this as context, the timer is dropped if the service
        // is destroyed.
        QTimer::singleShot(0, this, [this, urls] { emit openURLsRequested(urls); });
        return true;
    }
    const bool reopen = member == QLatin1String("Reopen");
    const bool importing = member == QLatin1String("Import");
    if ((reopen || importing || member == QLatin1String("NewDocument")) && message.signature().isEmpty()) {
        connection.send(message.createReply());
        QTimer::singleShot(0, this, [this, reopen, importing] {
            if (reopen)
                emit reopenRequested();
            else if (importing)
                emit importRequested();
            else
                emit newDocumentRequested();
        });
        return true;
    }
    // A known method with the wrong argument types ends here too; true means that the message was
    // answered.
    connection.send(message.createErrorReply(QDBusError::UnknownMethod,
                                             QStringLiteral("No method %1(%2)").arg(member, message.signature())));
    return true;
}
