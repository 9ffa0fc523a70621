#pragma once

#include "Kit/Crash/CrashTransport.h"

#include <memory>

class QNetworkAccessManager;

// Envelopes over HTTP(S) with Qt Network. The network access is made on the first call's
// thread and used there only.
class CrashHttpTransport : public CrashTransport {
public:
    CrashHttpTransport();
    ~CrashHttpTransport() override;

    Result send(const QUrl& url, const QByteArray& authHeader, const QByteArray& envelope,
                int timeoutMs, QString* error) override;

private:
    std::unique_ptr<QNetworkAccessManager> network_;
};
