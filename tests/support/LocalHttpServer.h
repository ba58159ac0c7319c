#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>

class QTcpServer;
class QTcpSocket;

// A small HTTP server on 127.0.0.1 for the tests of downloads: it runs in the test's own event loop (so a
// test waits on events, never on a thread), answers each path as the test set it up, 404 otherwise, and
// records the requests in order. Besides plain answers it can cut a body short, stall without a byte, and
// redirect. Every connection is closed after its answer.
class LocalHttpServer : public QObject {
    Q_OBJECT
public:
    struct Response {
        enum class Send { Whole, CutShort, Stall };
        int status = 200;
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;
        Send send = Send::Whole;
        qsizetype cutAt = 0;  // CutShort: the bytes of the body sent before the connection closes
    };

    static Response ok(const QByteArray& body);
    static Response status(int code, const QByteArray& body = QByteArray());
    static Response html(const QByteArray& page);
    // A Content-Length of the whole body, then only its first `sent` bytes.
    static Response cutShort(const QByteArray& body, qsizetype sent);
    // Accepts the request and then sends nothing.
    static Response stall();
    static Response redirect(const QByteArray& location, int code = 302);

    LocalHttpServer();
    ~LocalHttpServer() override;

    // "http://127.0.0.1:<port>"
    QString address() const;
    void serve(const QString& path, const Response& response);
    // The paths requested, in order.
    QStringList requests() const { return requests_; }
    void clearRequests() { requests_.clear(); }
    // Connections the server keeps open (a stalled one until the client gives up).
    int openConnections() const;

private:
    void answer(QTcpSocket* socket);

    QTcpServer* server_ = nullptr;
    QHash<QString, Response> responses_;
    QStringList requests_;
};
