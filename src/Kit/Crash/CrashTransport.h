#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// How crash reports travel to the service. Called on the reporter's worker thread only.
class CrashTransport {
public:
    enum class Result {
        Sent,      // the service took it
        Rejected,  // the service refused it for good (a client error): sending again is no use
        Failed,    // the service was not reached or not able to take it now: keep it
    };

    virtual ~CrashTransport() = default;
    // Posts one envelope; returns within `timeoutMs`. `error` tells why when not sent.
    virtual Result send(const QUrl& url, const QByteArray& authHeader, const QByteArray& envelope,
                        int timeoutMs, QString* error) = 0;
};
