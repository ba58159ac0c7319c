/*
 * Serves prepared responses over HTTP on the local machine, with Qt's event loop doing the work. A
 * new connection is tied to answer(), which gathers the request, notes its path, looks up the
 * response and writes it, closing the connection unless the response stalls. The progress of a
 * request is kept as properties on its own socket, so several connections can be open at once. The
 * event loop must run for anything to be answered.
 */
#include "LocalHttpServer.h"

#include <QTcpServer>
#include <QTcpSocket>

namespace {

QByteArray reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 307:
            return "Temporary Redirect";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

}  // namespace

LocalHttpServer::Response LocalHttpServer::ok(const QByteArray& body) {
    Response response;
    response.body = body;
    return response;
}

LocalHttpServer::Response LocalHttpServer::status(int code, const QByteArray& body) {
    Response response;
    response.status = code;
    response.body = body;
    return response;
}

LocalHttpServer::Response LocalHttpServer::html(const QByteArray& page) {
    Response response = ok(page);
    response.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("text/html")));
    return response;
}

// The full body stays in the response and only the sending stops early, so the announced length is
// larger than what arrives.
LocalHttpServer::Response LocalHttpServer::cutShort(const QByteArray& body, qsizetype sent) {
    Response response = ok(body);
    response.send = Response::Send::CutShort;
    response.cutAt = sent;
    return response;
}

LocalHttpServer::Response LocalHttpServer::stall() {
    Response response;
    response.send = Response::Send::Stall;
    return response;
}

LocalHttpServer::Response LocalHttpServer::redirect(const QByteArray& location, int code) {
    Response response = status(code);
    response.headers.append(qMakePair(QByteArray("Location"), location));
    return response;
}

LocalHttpServer::LocalHttpServer() : server_(new QTcpServer(this)) {
    // Port 0 lets the system pick a free port, which address() reports afterwards.
    if (!server_->listen(QHostAddress::LocalHost, 0)) qFatal("the test server cannot listen on 127.0.0.1");
    connect(server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = server_->nextPendingConnection()) {
            // Makes the socket a child of this object, where openConnections() looks for it.
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

LocalHttpServer::~LocalHttpServer() = default;

QString LocalHttpServer::address() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(server_->serverPort());
}

void LocalHttpServer::serve(const QString& path, const Response& response) {
    // A second response for the same path replaces the first.
    responses_.insert(path, response);
}

int LocalHttpServer::openConnections() const {
    int open = 0;
    for (const QTcpSocket* socket : findChildren<QTcpSocket*>())
        if (socket->state() == QAbstractSocket::ConnectedState) ++open;
    return open;
}

void LocalHttpServer::answer(QTcpSocket* socket) {
    // The request is read whole before it is answered; a socket already answered reads on and ignores.
    if (socket->property("answered").toBool()) {
        socket->readAll();
        return;
    }
    // A request may arrive in pieces; what came so far is kept on the socket until the blank line
    // that ends the headers.
    QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    if (!request.contains("\r\n\r\n")) return;
    socket->setProperty("answered", true);

    // "GET /a HTTP/1.1" splits into three words and gives the path "/a"; a line without a space
    // gives an empty path.
    const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
    const QString path = words.size() > 1 ? QString::fromLatin1(words[1]) : QString();
    requests_.append(path);
    const Response response = responses_.value(path, status(404, "<html><body>Not Found</body></html>"));
    // The request is already noted and marked as answered, so the client is left waiting on an
    // open connection.
    if (response.send == Response::Send::Stall) return;

    QByteArray head =
        "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reason(response.status) + "\r\n";
    // Counts the whole body even when it is cut: with 10 bytes and cutAt 4, the header says 10 and
    // 4 are sent.
    head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    for (const auto& [name, value] : response.headers) head += name + ": " + value + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head);
    socket->write(response.send == Response::Send::CutShort ? response.body.left(response.cutAt)
                                                            : response.body);
    // Qt closes the socket only after the pending bytes are written, so the response is not lost.
    socket->disconnectFromHost();
}
