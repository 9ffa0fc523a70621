/*
 * Serves canned HTTP answers from a worker object that lives on the server's own thread. The
 * worker collects the bytes of each connection, cuts complete requests out of them, records each
 * one, looks up its route and writes the answer. Routes and recorded requests are shared between
 * that thread and the test, so they are reached only under the mutex. The constructor and
 * destructor block on the worker's thread, so the port is known once construction ends and no
 * socket outlives the server.
 */
#include "HttpTestServer.h"

#include "support/PumpEvents.h"


#include <QHostAddress>
#include <QMutexLocker>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>

namespace fixtures {

namespace {

QByteArray reasonPhrase(int status) {
    switch (status) {
        case 200: return "OK";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        // Clients go by the number, so a route may use a status that is not listed here.
        default: return "Status";
    }
}

// The request at the start of `buffer`, once its head and body are complete.
bool takeRequest(QByteArray& buffer, HttpTestServer::Request& request) {
    // Until a request is complete the buffer is left untouched and the answer is false, so the
    // caller can append more bytes and try again.
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0) return false;
    const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
    QMap<QByteArray, QByteArray> headers;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        // Names are stored in lower case to match the lookup in header(). A line without a name
        // before its colon is skipped, and a repeated header keeps its last value.
        if (colon > 0) headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }
    const qsizetype length = headers.value("content-length").toLongLong();
    // The 4 is the blank line's "\r\n\r\n". With a head of 50 bytes and a Content-Length of 10,
    // the buffer must hold 64 bytes. A missing length reads as 0, so such a request is complete
    // with its head.
    if (buffer.size() < headEnd + 4 + length) return false;
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    const QByteArray target = requestLine.value(1);
    const qsizetype question = target.indexOf('?');
    request.path = QString::fromUtf8(question < 0 ? target : target.left(question));
    request.query = question < 0 ? QString() : QString::fromUtf8(target.mid(question + 1));
    request.headers = headers;
    request.body = buffer.mid(headEnd + 4, length);
    // Only this request is removed; bytes of a following one stay for the next pass.
    buffer.remove(0, headEnd + 4 + length);
    return true;
}

}  // namespace

// Has to be used and deleted on the server's thread, because its sockets belong to that thread.
// They are children of `server`, which is a child of the worker, so deleting the worker closes
// them all.
struct HttpTestServer::Worker : QObject {
    explicit Worker(HttpTestServer* owner) : owner(owner) {}

    void listen() {
        server = new QTcpServer(this);
        QObject::connect(server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server->nextPendingConnection()) serve(socket);
        });
        // Port 0 lets the system choose a free port, so the number can be read only after
        // listening.
        server->listen(QHostAddress::LocalHost, 0);
        owner->port_ = server->serverPort();
    }

    void serve(QTcpSocket* socket) {
        // A request can arrive in several pieces, so the bytes have to outlive one readyRead. The
        // connected lambda holds the buffer, which is freed along with the socket.
        auto buffer = std::make_shared<QByteArray>();
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
            buffer->append(socket->readAll());
            Request request;
            while (takeRequest(*buffer, request)) {
                // Recorded before anything is sent, so a client that has its answer can count on
                // finding the request in requests().
                owner->record(request);
                const Route response = owner->routeFor(request.path);
                if (response.hang) continue;  // the socket stays open, unanswered
                QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' +
                                  reasonPhrase(response.status) + "\r\n";
                head += "Content-Type: " + response.contentType + "\r\n";
                head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
                for (const auto& [name, value] : response.headers) head += name + ": " + value + "\r\n";
                head += "Connection: close\r\n\r\n";
                socket->write(head + response.body);
                // Closing waits until the written bytes are sent. Each connection gets one answer,
                // as the Connection header announces, so further requests in the buffer are not
                // looked at.
                socket->disconnectFromHost();
                return;
            }
        });
    }

    HttpTestServer* owner;
    QTcpServer* server = nullptr;
};

QString HttpTestServer::Request::queryValue(const QString& key) const {
    QString form = query;
    // This has to precede the percent decoding: "a+b%2Bc" gives "a b+c", whereas replacing
    // afterwards would also turn the encoded plus into a space.
    form.replace(QLatin1Char('+'), QLatin1Char(' '));
    return QUrlQuery(form).queryItemValue(key, QUrl::FullyDecoded);
}

bool HttpTestServer::Request::hasQueryKey(const QString& key) const {
    return QUrlQuery(query).hasQueryItem(key);
}

HttpTestServer::Route HttpTestServer::redirect(const QString& location, int status) {
    Route response;
    response.status = status;
    response.contentType = "text/plain";
    response.headers.append({"Location", location.toUtf8()});
    return response;
}

HttpTestServer::Route HttpTestServer::silence() {
    Route response;
    response.hang = true;
    return response;
}

HttpTestServer::HttpTestServer() {
    auto* worker = new Worker(this);
    worker_ = worker;
    worker->moveToThread(&thread_);
    thread_.start();
    // The thread must already be running, or this call would wait forever. Since it returns only
    // after listen(), port_ is set before other code reads it and needs no lock.
    QMetaObject::invokeMethod(worker, [worker] { worker->listen(); }, Qt::BlockingQueuedConnection);
}

HttpTestServer::~HttpTestServer() {
    // The worker, its server and its sockets go away on their own thread.
    QMetaObject::invokeMethod(worker_, [worker = worker_] { delete worker; },
                              Qt::BlockingQueuedConnection);
    // Quitting comes after the deletion, which needs the thread's event loop to run. The wait is
    // required because a QThread must not be destroyed while running.
    thread_.quit();
    thread_.wait();
}

QUrl HttpTestServer::url(const QString& pathAndQuery) const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(pathAndQuery));
}

void HttpTestServer::route(const QString& path, const Route& route) {
    QMutexLocker lock(&mutex_);
    // Replaces an earlier route for the same path, also while the server is running; requests
    // answered later see the new one.
    routes_.insert(path, route);
}

QList<HttpTestServer::Request> HttpTestServer::requests() const {
    QMutexLocker lock(&mutex_);
    return requests_;
}

int HttpTestServer::requestCount(const QString& path) const {
    QMutexLocker lock(&mutex_);
    int count = 0;
    for (const Request& request : requests_)
        if (path.isEmpty() || request.path == path) ++count;
    return count;
}

bool HttpTestServer::waitForRequests(int count, int timeoutMs) const {
    return pumpEventsUntil([this, count] { return requestCount() >= count; }, timeoutMs);
}

QString HttpTestServer::baseUrl() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(port_);
}

// The system picks the port and could hand it to another program later, so it is best used right
// away.
quint16 HttpTestServer::closedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

HttpTestServer::Route HttpTestServer::routeFor(const QString& path) const {
    QMutexLocker lock(&mutex_);
    // Returns a copy, so the worker can write the answer without holding the lock while the test
    // changes routes.
    if (const auto it = routes_.constFind(path); it != routes_.constEnd()) return *it;
    Route missing;
    missing.status = 404;
    missing.contentType = "text/plain";
    missing.body = "not found";
    return missing;
}

void HttpTestServer::record(const Request& request) {
    QMutexLocker lock(&mutex_);
    requests_.append(request);
}

}  // namespace fixtures
