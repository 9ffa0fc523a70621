#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>

// A crash-report client address of the Sentry protocol,
// "https://<public key>@<host>[:port][/<path>]/<project>", and what it tells: where envelopes
// go and how a client authenticates.
class CrashDsn {
public:
    // None for an empty or malformed address, one without key or project, or one that is not
    // HTTPS (plain HTTP to this machine's loopback addresses aside).
    static std::optional<CrashDsn> parse(const QString& text);

    QString text() const { return text_; }
    QString publicKey() const { return publicKey_; }
    QString projectId() const { return projectId_; }
    // "<scheme>://<host>[:port][/<path>]/api/<project>/envelope/".
    QUrl envelopeUrl() const { return envelopeUrl_; }
    // The value of the "X-Sentry-Auth" header.
    QByteArray authHeader(const QString& clientName) const;

private:
    QString text_;
    QString publicKey_;
    QString projectId_;
    QUrl envelopeUrl_;
};
