/*
 * Posts one support request at a time as JSON and reports the outcome by signal. send() checks the
 * address and starts the post, and finish() turns the reply into sent() or failed(). The pointer
 * reply_ doubles as the busy flag: it is set by send() and cleared at the start of finish().
 */
#include "Kit/Support/SupportClient.h"

#include "Kit/ServiceUrl.h"
#include "Kit/VyrLocalize.h"
#include "Kit/VyrLog.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

SupportClient::SupportClient(QObject* parent)
    : QObject(parent), network_(new QNetworkAccessManager(this)) {}

SupportClient::~SupportClient() = default;

QUrl SupportClient::messagesUrl(const QString& apiHost) {
    // Trailing slashes are cut so that the path is joined by exactly one: "host//" gives
    // "host/v1/messages".
    QString base = apiHost.trimmed();
    while (base.endsWith(u'/')) base.chop(1);
    return QUrl(base + QStringLiteral("/v1/messages"), QUrl::StrictMode);
}

bool SupportClient::send(const SupportRequest& request, const QString& apiHost) {
    if (isSending()) {
        emit failed(lc(QStringLiteral("A message is already being sent.")));
        return false;
    }
    const QUrl url = messagesUrl(apiHost);
    if (!ServiceUrl::isAcceptable(url)) {
        VYR_LOG_WARNING(QStringLiteral("Support service address not usable: ") + apiHost);
        emit failed(lc(QStringLiteral("The support service is not configured.")));
        return false;
    }
    QNetworkRequest post(url);
    post.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    post.setTransferTimeout(timeoutMs_);
    // A redirect is not followed, so the message goes to no other address; a 3xx status ends in
    // failed() like other statuses outside 200 to 299.
    post.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                      QNetworkRequest::ManualRedirectPolicy);
    reply_ = network_->post(post, QJsonDocument(request.toJson()).toJson(QJsonDocument::Compact));
    connect(reply_, &QNetworkReply::finished, this, &SupportClient::finish);
    return true;
}

void SupportClient::finish() {
    QNetworkReply* reply = reply_;
    // Cleared before any signal is emitted, so a slot connected to sent() or failed() can call
    // send() again at once.
    reply_.clear();
    if (!reply) return;
    // Deletion is deferred because this runs inside the reply's own finished signal.
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 200 && status < 300) {
        // An answer that is not a JSON object gives an empty object, and so an empty thread id;
        // the message still counts as sent.
        const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
        VYR_LOG_INFO(QStringLiteral("Support message sent"));
        emit sent(answer.value("threadId").toString());
        return;
    }
    QString reason;
    // The status is 0 when no HTTP answer came. With one, the reason quotes it, for example "404
    // Not Found", or just "404" when the answer carries no phrase, as in HTTP/2.
    if (status > 0) {
        const QString phrase = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        const QString answer = (QString::number(status) + u' ' + phrase).trimmed();
        reason = lc(QStringLiteral("The support service answered %@.")).replace(QStringLiteral("%@"), answer);
    } else if (reply->error() == QNetworkReply::OperationCanceledError ||
               reply->error() == QNetworkReply::TimeoutError) {
        reason = lc(QStringLiteral("The support service did not answer in time."));
    } else {
        reason = lc(QStringLiteral("The support service could not be reached: %@"))
                     .replace(QStringLiteral("%@"), reply->errorString());
    }
    VYR_LOG_WARNING(QStringLiteral("Support message not sent: ") + reason);
    emit failed(reason);
}
