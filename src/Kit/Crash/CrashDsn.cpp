/*
 * Splits a client address into key and project and derives the envelope address from them. With
 * the path "/base/7/" the project is "7" and the envelope path "/base/api/7/envelope/".
 */
#include "Kit/Crash/CrashDsn.h"

#include "Kit/ServiceUrl.h"

std::optional<CrashDsn> CrashDsn::parse(const QString& text) {
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!ServiceUrl::isAcceptable(url) || url.userName().isEmpty()) return std::nullopt;
    QString path = url.path();
    while (path.endsWith(u'/')) path.chop(1);
    const qsizetype slash = path.lastIndexOf(u'/');
    // No slash is left when the path was empty or held only slashes.
    if (slash < 0) return std::nullopt;
    const QString project = path.mid(slash + 1);
    if (project.isEmpty()) return std::nullopt;

    CrashDsn dsn;
    dsn.text_ = text.trimmed();
    dsn.publicKey_ = url.userName();
    dsn.projectId_ = project;
    // Built from nothing, so the key and any query stay out of it. A port of -1, meaning none
    // given, leaves the port out.
    QUrl endpoint;
    endpoint.setScheme(url.scheme());
    endpoint.setHost(url.host());
    endpoint.setPort(url.port());
    endpoint.setPath(path.left(slash) + QStringLiteral("/api/") + project +
                     QStringLiteral("/envelope/"));
    dsn.envelopeUrl_ = endpoint;
    return dsn;
}

QByteArray CrashDsn::authHeader(const QString& clientName) const {
    return QStringLiteral("Sentry sentry_version=7, sentry_client=%1, sentry_key=%2")
        .arg(clientName, publicKey_)
        .toUtf8();
}
