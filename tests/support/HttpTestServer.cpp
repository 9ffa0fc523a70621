#include "support/HttpTestServer.h"

#include "support/PumpEvents.h"

#include <QHostAddress>
#include <QMetaObject>
#include <QMutex>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace fixtures {

struct HttpTestServer::State {
    mutable QMutex mutex;
    QList<Request> requests;
    int status = 200;
    QByteArray body = "{}";
    QTcpServer* server = nullptr;
    quint16 port = 0;
};

namespace {

QByteArray reason(int status) {
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

// Parses what a connection has sent so far; answers once a whole request is there.
void serve(QTcpSocket* socket, const std::shared_ptr<HttpTestServer::State>& state) {
    QByteArray& buffer = *static_cast<QByteArray*>(socket->property("buffer").value<void*>());
    buffer += socket->readAll();
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0) return;
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    HttpTestServer::Request request;
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.path = first.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                   lines[i].mid(colon + 1).trimmed());
    }
    const qsizetype length = request.headers.value("content-length").toLongLong();
    if (buffer.size() < end + 4 + length) return;
    request.body = buffer.mid(end + 4, length);

    int status;
    QByteArray body;
    {
        QMutexLocker lock(&state->mutex);
        state->requests.push_back(request);
        status = state->status;
        body = state->body;
    }
    socket->write("HTTP/1.1 " + QByteArray::number(status) + ' ' + reason(status) +
                  "\r\nContent-Type: application/json\r\nContent-Length: " +
                  QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    socket->disconnectFromHost();
}

}  // namespace

HttpTestServer::HttpTestServer()
    : state_(std::make_shared<State>()), thread_(new QThread()), context_(new QObject()) {
    context_->moveToThread(thread_);
    thread_->start();
    auto state = state_;
    QMetaObject::invokeMethod(
        context_,
        [state] {
            state->server = new QTcpServer();
            state->server->listen(QHostAddress::LocalHost, 0);
            state->port = state->server->serverPort();
            QObject::connect(state->server, &QTcpServer::newConnection, state->server, [state] {
                while (QTcpSocket* socket = state->server->nextPendingConnection()) {
                    auto* buffer = new QByteArray();
                    socket->setProperty("buffer", QVariant::fromValue(static_cast<void*>(buffer)));
                    QObject::connect(socket, &QTcpSocket::readyRead, socket,
                                     [socket, state] { serve(socket, state); });
                    QObject::connect(socket, &QTcpSocket::disconnected, socket, [socket, buffer] {
                        delete buffer;
                        socket->deleteLater();
                    });
                }
            });
        },
        Qt::BlockingQueuedConnection);
}

HttpTestServer::~HttpTestServer() {
    auto state = state_;
    QObject* context = context_;
    QMetaObject::invokeMethod(
        context_, [state, context] {
            delete state->server;
            delete context;
        }, Qt::BlockingQueuedConnection);
    thread_->quit();
    thread_->wait();
    delete thread_;
}

quint16 HttpTestServer::port() const {
    return state_->port;
}

QString HttpTestServer::baseUrl() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

void HttpTestServer::setResponse(int status, const QByteArray& body) {
    QMutexLocker lock(&state_->mutex);
    state_->status = status;
    state_->body = body;
}

QList<HttpTestServer::Request> HttpTestServer::requests() const {
    QMutexLocker lock(&state_->mutex);
    return state_->requests;
}

bool HttpTestServer::waitForRequests(int count, int timeoutMs) const {
    return pumpEventsUntil([this, count] { return requests().size() >= count; }, timeoutMs);
}

quint16 HttpTestServer::closedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

}  // namespace fixtures
