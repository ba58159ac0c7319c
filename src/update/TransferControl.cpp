/*
 * Downloads one resource over HTTP into memory and reports the outcome through a callback. fetch()
 * sets the state that lasts a whole transfer, and request() sends one GET, for the start address
 * and again for each redirect followed. The reply's signals gather bytes in body_ and lead to
 * replyFinished(), which judges the answer. Success and failure both end in finish(), which resets
 * the state before it calls back.
 */
#include "TransferControl.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include "Timer.h"

namespace {

int portOf(const QUrl& url) {
    // A port left out of the address counts as the scheme's default, so an https address with :443
    // and one without it compare equal.
    return url.port(url.scheme() == QLatin1String("https") ? 443 : 80);
}

bool sameServer(const QUrl& a, const QUrl& b) {
    return a.scheme() == b.scheme() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           portOf(a) == portOf(b);
}

bool isRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

}  // namespace

TransferControl::TransferControl(QObject* parent)
    : QObject(parent), manager_(new QNetworkAccessManager(this)), stall_(new Timer(this, kStallTimeout)) {
    connect(stall_, &Timer::Tick, this,
            [this] { fail(QStringLiteral("The server sent nothing for %1 ms.").arg(stall_->interval())); });
}

TransferControl::~TransferControl() {
    dropReply();
}

void TransferControl::setStallTimeout(int ms) {
    stall_->setInterval(ms);
}

bool TransferControl::fetch(const QUrl& url, Done done) {
    if (running_) return false;
    running_ = true;
    done_ = std::move(done);
    // Set here and not in request(), which also runs for each redirect: the origin and the count
    // must hold for the whole chain.
    origin_ = url;
    redirects_ = 0;
    request(url);
    return true;
}

void TransferControl::request(const QUrl& url) {
    current_ = url;
    // Drops what a redirect answer carried, so that its text does not end up in front of the file.
    body_.clear();
    QNetworkRequest request(url);
    // Redirects are ours to judge, and the body must arrive as the server counted it: no compression
    // that would make the received size differ from the Content-Length.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setRawHeader("Accept-Encoding", "identity");
    reply_ = manager_->get(request);
    connect(reply_, &QNetworkReply::metaDataChanged, this, [this] {
        stall_->setEnabled(true);
        const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > largest_)
            fail(QStringLiteral("The file is larger than %1 bytes.").arg(largest_));
    });
    connect(reply_, &QNetworkReply::readyRead, this, &TransferControl::received);
    connect(reply_, &QNetworkReply::finished, this, &TransferControl::replyFinished);
    stall_->setEnabled(true);
}

void TransferControl::received() {
    if (!reply_) return;
    stall_->setEnabled(true);
    const QByteArray chunk = reply_->readAll();
    // Counts the bytes that came, so a server that announces no length is held to the limit too;
    // exactly largest_ bytes still pass.
    if (body_.size() + chunk.size() > largest_) {
        fail(QStringLiteral("The file is larger than %1 bytes.").arg(largest_));
        return;
    }
    body_ += chunk;
}

void TransferControl::replyFinished() {
    QNetworkReply* reply = reply_;
    if (!reply) return;
    received();
    if (!running_) return;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (isRedirect(status)) {
        // A relative Location is read against the address just requested: from /a/x, the value y
        // leads to /a/y.
        const QUrl target = current_.resolved(QUrl::fromEncoded(reply->rawHeader("Location")));
        if (!target.isValid() || !sameServer(target, origin_)) {
            fail(QStringLiteral("The server sent the download to another server (%1).")
                     .arg(target.toString(QUrl::RemoveUserInfo)));
            return;
        }
        // Counted before the test: with a limit of 5, the fifth redirect is followed and the sixth
        // fails.
        if (++redirects_ > kMostRedirects) {
            fail(
                QStringLiteral("The server redirected the download more than %1 times.").arg(kMostRedirects));
            return;
        }
        dropReply();
        request(target);
        return;
    }
    // Status 0 means that no HTTP status came, so only the network error can say why. An error
    // that comes with a status, such as 404, is left to the status test below.
    if (reply->error() != QNetworkReply::NoError && status == 0) {
        fail(reply->errorString());
        return;
    }
    if (status != 200) {
        fail(QStringLiteral("The server answered %1.").arg(status));
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        fail(reply->errorString());
        return;
    }
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && body_.size() != length.toLongLong()) {
        fail(QStringLiteral("The file arrived with %1 of %2 bytes.")
                 .arg(body_.size())
                 .arg(length.toLongLong()));
        return;
    }
    if (body_.isEmpty()) {
        fail(QStringLiteral("The file arrived empty."));
        return;
    }
    Result result;
    result.ok = true;
    result.body = std::move(body_);
    finish(std::move(result));
}

void TransferControl::fail(const QString& problem) {
    if (!running_) return;
    Result result;
    result.problem = problem;
    finish(std::move(result));
}

void TransferControl::finish(Result result) {
    running_ = false;
    stall_->setEnabled(false);
    dropReply();
    body_.clear();
    // Moved out before the call, as the callback may start a fetch that stores its own in done_;
    // clearing done_ afterwards would wipe that one.
    Done done = std::move(done_);
    done_ = nullptr;
    if (done) done(result);
}

void TransferControl::dropReply() {
    if (!reply_) return;
    QNetworkReply* reply = reply_;
    reply_ = nullptr;
    // Aborting reports "finished" at once; nobody is left to hear it.
    reply->disconnect(this);
    reply->abort();
    // Deleted later because this can run inside one of the reply's own signals.
    reply->deleteLater();
}
