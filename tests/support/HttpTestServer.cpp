#include "support/HttpTestServer.h"

#include <QHostAddress>
#include <QMetaObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace fixtures {

namespace {

QByteArray reasonPhrase(int status) {
    switch (status) {
        case 200: return "OK";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        default: return "Status";
    }
}

struct Connection {
    QByteArray request;
    bool answered = false;
};

}  // namespace

HttpTestServer::HttpTestServer() : shared_(std::make_shared<Shared>()) {
    thread_ = new QThread;
    host_ = new QObject;
    host_->moveToThread(thread_);
    QObject::connect(thread_, &QThread::finished, host_, &QObject::deleteLater);
    thread_->start();

    auto shared = shared_;
    QMetaObject::invokeMethod(
        host_,
        [this, shared] {
            auto* server = new QTcpServer(host_);
            server->listen(QHostAddress::LocalHost, 0);
            port_ = server->serverPort();
            QObject::connect(server, &QTcpServer::newConnection, server, [server, shared] {
                while (QTcpSocket* socket = server->nextPendingConnection())
                    serve(socket, shared);
            });
        },
        Qt::BlockingQueuedConnection);
}

void HttpTestServer::serve(QTcpSocket* socket, const std::shared_ptr<Shared>& shared) {
    auto connection = std::make_shared<Connection>();
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, connection, shared] {
        connection->request.append(socket->readAll());
        if (connection->answered || !connection->request.contains("\r\n\r\n")) return;
        connection->answered = true;  // one request per connection
        const QByteArray line = connection->request.left(connection->request.indexOf("\r\n"));
        const QList<QByteArray> words = line.split(' ');
        const QString path =
            words.size() > 1 ? QString::fromLatin1(words[1]).section(u'?', 0, 0) : QString();
        Route route;
        bool known = false;
        {
            std::lock_guard lock(shared->mutex);
            ++shared->total;
            ++shared->counts[path];
            auto it = shared->routes.find(path);
            if (it != shared->routes.end()) route = it->second, known = true;
        }
        if (!known) {
            route.status = 404;
            route.body = "<html><body>Not found</body></html>";
        }
        if (route.hang) return;
        socket->write("HTTP/1.1 " + QByteArray::number(route.status) + ' ' +
                      reasonPhrase(route.status) + "\r\nContent-Type: " + route.contentType +
                      "\r\nContent-Length: " + QByteArray::number(route.body.size()) +
                      "\r\nConnection: close\r\n\r\n" + route.body);
        socket->disconnectFromHost();
    });
}

HttpTestServer::~HttpTestServer() {
    // The server, and with it every socket still open (a hanging route), goes with its thread.
    thread_->quit();
    thread_->wait();
    delete thread_;
}

void HttpTestServer::route(const QString& path, Route route) {
    std::lock_guard lock(shared_->mutex);
    shared_->routes[path] = std::move(route);
}

QUrl HttpTestServer::url(const QString& path) const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(path));
}

int HttpTestServer::requestCount(const QString& path) const {
    std::lock_guard lock(shared_->mutex);
    if (path.isEmpty()) return shared_->total;
    auto it = shared_->counts.find(path);
    return it == shared_->counts.end() ? 0 : it->second;
}

}  // namespace fixtures
