#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <memory>

class QObject;
class QThread;

namespace fixtures {

// A small HTTP/1.1 server on 127.0.0.1 (a port of its own), run on a thread of its own so that
// it answers while the test's main thread waits or shows a modal dialog. It records every
// request and answers each with the status and body set last.
class HttpTestServer {
public:
    struct Request {
        QByteArray method;
        QByteArray path;  // with the query
        QMap<QByteArray, QByteArray> headers;  // names in lower case
        QByteArray body;
    };

    HttpTestServer();
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    quint16 port() const;
    // "http://127.0.0.1:<port>".
    QString baseUrl() const;

    void setResponse(int status, const QByteArray& body = QByteArrayLiteral("{}"));
    QList<Request> requests() const;
    // Serves the main thread's events meanwhile; false when fewer came in time.
    bool waitForRequests(int count, int timeoutMs = 10000) const;

    // A port on 127.0.0.1 that nobody listens on (bound a moment ago, then freed).
    static quint16 closedPort();

    struct State;

private:
    std::shared_ptr<State> state_;
    QThread* thread_;
    QObject* context_;  // lives on the server's thread
};

}  // namespace fixtures
