#pragma once

#include "Kit/Support/SupportRequest.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// Sends support requests to the support service: the request's JSON is posted to
// "<API host>/v1/messages" over HTTPS (plain HTTP only to this machine's loopback addresses).
// One request at a time; the answer arrives as a signal on the thread that sent.
class SupportClient : public QObject {
    Q_OBJECT

public:
    explicit SupportClient(QObject* parent = nullptr);
    ~SupportClient() override;

    static QUrl messagesUrl(const QString& apiHost);

    void setTimeoutMs(int ms) { timeoutMs_ = ms; }
    bool isSending() const { return !reply_.isNull(); }
    // False, with failed() emitted, when the address is not acceptable or a request is on its way.
    bool send(const SupportRequest& request, const QString& apiHost);

signals:
    // The service's answer; its "threadId" when it gave one.
    void sent(const QString& threadId);
    // Why it was not sent, in words for the user.
    void failed(const QString& reason);

private:
    void finish();

    QNetworkAccessManager* network_;
    QPointer<QNetworkReply> reply_;
    int timeoutMs_ = 30000;
};
