#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <map>
#include <memory>
#include <mutex>

class QObject;
class QTcpSocket;
class QThread;

namespace fixtures {

// A small HTTP/1.1 server of the test on 127.0.0.1 (port 0, so runs side by side never meet),
// served from a thread of its own so that it answers whatever the main thread is doing.
// Paths without a route answer 404; a route marked `hang` takes the request and never answers.
class HttpTestServer {
public:
    struct Route {
        int status = 200;
        QByteArray contentType = "text/html; charset=utf-8";
        QByteArray body;
        bool hang = false;
    };

    HttpTestServer();
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    void route(const QString& path, Route route);
    // "http://127.0.0.1:<port><path>".
    QUrl url(const QString& path) const;
    // How many requests reached the path (any path: "").
    int requestCount(const QString& path = QString()) const;

private:
    struct Shared {
        std::mutex mutex;
        std::map<QString, Route> routes;
        std::map<QString, int> counts;
        int total = 0;
    };
    static void serve(QTcpSocket* socket, const std::shared_ptr<Shared>& shared);

    std::shared_ptr<Shared> shared_;
    QThread* thread_ = nullptr;
    QObject* host_ = nullptr;  // lives on thread_, parent of the server and its sockets
    quint16 port_ = 0;
};

}  // namespace fixtures
