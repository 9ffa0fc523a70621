/*
 * Posts one envelope and blocks the calling thread until the reply ends or time runs out, by
 * running a local event loop around Qt's asynchronous network call. The HTTP status is then
 * reduced to three outcomes: sent, failed but worth another try, or rejected for good.
 */
#include "Kit/Crash/CrashHttpTransport.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

CrashHttpTransport::CrashHttpTransport() = default;
CrashHttpTransport::~CrashHttpTransport() = default;

CrashTransport::Result CrashHttpTransport::send(const QUrl& url, const QByteArray& authHeader,
                                                const QByteArray& envelope, int timeoutMs,
                                                QString* error) {
    // Made on first use, not in the constructor, because a network manager belongs to the thread
    // that creates it.
    if (!network_) network_ = std::make_unique<QNetworkAccessManager>();
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-sentry-envelope"));
    request.setRawHeader("X-Sentry-Auth", authHeader);
    request.setTransferTimeout(timeoutMs);
    // Reports go to the address configured, never where a redirect points.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);

    std::unique_ptr<QNetworkReply> reply(network_->post(request, envelope));
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The transfer timeout covers a silent server; this covers everything else.
    QTimer::singleShot(timeoutMs + 1000, &loop, &QEventLoop::quit);
    // A quit before exec has no effect, so a reply that is already finished must not enter the
    // loop.
    if (!reply->isFinished()) loop.exec();
    if (!reply->isFinished()) {
        reply->abort();
        if (error) *error = QStringLiteral("timed out");
        return Result::Failed;
    }

    // Without an HTTP response the attribute is invalid and toInt gives 0, which marks a network
    // error below.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 200 && status < 300) return Result::Sent;
    if (error) {
        *error = status > 0 ? QStringLiteral("HTTP status %1").arg(status) : reply->errorString();
    }
    // No response, 408, 429, redirects and server errors may pass with time; other codes, such as
    // 400, are final.
    if (status == 0 || status == 408 || status == 429 || status >= 500 || (status >= 300 && status < 400))
        return Result::Failed;
    return Result::Rejected;
}
