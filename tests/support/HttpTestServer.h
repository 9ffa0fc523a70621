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
// its own so that it answers whatever the main thread is doing. Each path gets a canned route;
// other paths answer 404; a route marked `hang` takes the request and never answers. Every
// request is recorded.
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

    struct Route {
        int status = 200;
        QByteArray contentType = "text/html; charset=utf-8";
        QByteArray body;
        bool hang = false;
        QList<QPair<QByteArray, QByteArray>> headers = {};  // further header lines
    };

    static Route redirect(const QString& location, int status = 302);
    static Route silence();

    HttpTestServer();
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    quint16 port() const { return port_; }
    // http://127.0.0.1:<port><pathAndQuery>
    QUrl url(const QString& pathAndQuery) const;

    void route(const QString& path, const Route& route);

    QList<Request> requests() const;
    // Requests for `path`, or all of them when it is empty.
    int requestCount(const QString& path = QString()) const;
    // Serves the main thread's events meanwhile; false when fewer requests came in time.
    bool waitForRequests(int count, int timeoutMs = 10000) const;
    // "http://127.0.0.1:<port>".
    QString baseUrl() const;
    // A port on 127.0.0.1 that nobody listens on (bound a moment ago, then freed).
    static quint16 closedPort();

private:
    struct Worker;
    friend struct Worker;
    Route routeFor(const QString& path) const;
    void record(const Request& request);

    mutable QMutex mutex_;
    QMap<QString, Route> routes_;
    QList<Request> requests_;
    QThread thread_;
    QObject* worker_ = nullptr;
    quint16 port_ = 0;
};

}  // namespace fixtures
