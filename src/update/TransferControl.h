#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;
class Timer;

// The update programs' one road to the update server: fetches one resource over HTTP at a time, as bytes,
// while the event loop keeps running (the window repaints and its timers tick during a slow download).
//
// A fetch succeeds only with status 200 and the whole body: not empty, no shorter than a Content-Length the
// server sent, no larger than the size limit. A redirect is followed only to the same server (scheme, host
// and port); a server that sends nothing for the stall timeout, measured on the current Clock, ends the
// fetch as failed.
//
// Callbacks run on the thread that owns the control, from the event loop, never inside fetch(). A control
// destroyed while it fetches drops the transfer and never calls back.
class TransferControl : public QObject {
    Q_OBJECT
public:
    struct Result {
        bool ok = false;
        QByteArray body;
        QString problem;  // why it failed, in words
    };
    using Done = std::function<void(const Result&)>;

    // The main program's executable is the largest file the server holds; this leaves it ample room.
    static constexpr qint64 kLargestDownload = qint64(256) << 20;
    static constexpr int kStallTimeout = 30000;
    static constexpr int kMostRedirects = 5;

    explicit TransferControl(QObject* parent = nullptr);
    ~TransferControl() override;

    // The busy test: a transfer is running.
    bool StillExecuting() const { return running_; }

    // Starts fetching url. Answers false, and never calls done, while another transfer runs.
    bool fetch(const QUrl& url, Done done);

    void setLargestDownload(qint64 bytes) { largest_ = bytes; }
    void setStallTimeout(int ms);

private:
    void request(const QUrl& url);
    void received();
    void replyFinished();
    // Ends the transfer and reports; the callback may start the next fetch.
    void finish(Result result);
    void fail(const QString& problem);
    void dropReply();

    QNetworkAccessManager* manager_ = nullptr;
    QPointer<QNetworkReply> reply_;
    Timer* stall_ = nullptr;
    QUrl origin_;
    QUrl current_;
    int redirects_ = 0;
    QByteArray body_;
    Done done_;
    bool running_ = false;
    qint64 largest_ = kLargestDownload;
};
