#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QPair>
#include <QString>
#include <QThread>
#include <QUrl>

#include <memory>

class QObject;

namespace fixtures {

// A small HTTP/1.1 server of the test on 127.0.0.1 (a port of its own), running on a thread of
// its own so that it answers while the test's main thread waits. Each path gets a canned
// response; other paths get 404. Every request is recorded.
class HttpTestServer {
public:
    struct Request {
        QByteArray method;
        QString path;
        QString query;  // as sent, still encoded
        QMap<QByteArray, QByteArray> headers;  // names in lower case
        QByteArray body;

        QByteArray header(const QByteArray& name) const { return headers.value(name.toLower()); }
        // The value of a query key decoded the way web servers read forms ("+" is a space).
        QString queryValue(const QString& key) const;
        bool hasQueryKey(const QString& key) const;
    };

    struct Response {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/xml";
        QList<QPair<QByteArray, QByteArray>> headers;
        bool silent = false;  // take the request and never answer
    };

    static Response redirect(const QString& location, int status = 302);
    static Response silence();

    HttpTestServer();
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    quint16 port() const { return port_; }
    // http://127.0.0.1:<port><pathAndQuery>
    QUrl url(const QString& pathAndQuery) const;

    void setResponse(const QString& path, const Response& response);

    QList<Request> requests() const;
    // Requests for `path`, or all of them when it is empty.
    int requestCount(const QString& path = QString()) const;

private:
    struct Worker;
    friend struct Worker;
    Response responseFor(const QString& path) const;
    void record(const Request& request);

    mutable QMutex mutex_;
    QMap<QString, Response> responses_;
    QList<Request> requests_;
    QThread thread_;
    QObject* worker_ = nullptr;
    quint16 port_ = 0;
};

}  // namespace fixtures
