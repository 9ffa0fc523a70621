/*
 * Runs one GET at a time and turns its end into a single Result for the caller. fetch() first
 * drops whatever is running, then starts either a request with a deadline or, for an unusable
 * address, a queued failure. The reply's finished signal leads to finish(), which classifies the
 * outcome and hands it to the callback. cancel() clears the reply and the callback and advances
 * generation_, so that nothing from an earlier fetch can answer for a later one.
 */
#include "Kit/Update/FeedFetcher.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

FeedFetcher::FeedFetcher(QObject* parent) : QObject(parent), manager_(new QNetworkAccessManager(this)) {
    deadline_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this, [this] {
        if (reply_.isNull()) return;
        // Set before abort(), which emits finished at once: finish() reads the flag to tell a
        // timeout from other failures.
        timedOut_ = true;
        reply_->abort();
    });
}

FeedFetcher::~FeedFetcher() {
    cancel();
}

void FeedFetcher::fetch(const QUrl& url, const QString& userAgent,
                        std::function<void(const Result&)> done) {
    cancel();
    done_ = std::move(done);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        // Answered from the event loop like every other outcome.
        pendingFailure_ = true;
        // A cancel() or another fetch() before the event loop gets here changes generation_, and
        // the stale answer stays silent.
        const quint64 generation = generation_;
        QTimer::singleShot(0, this, [this, generation, url] {
            if (generation != generation_) return;
            pendingFailure_ = false;
            Result result;
            result.error = Error::UnsupportedAddress;
            result.url = url;
            // Emptied before the call, so the callback may start a new fetch() whose own callback
            // is then kept.
            auto done = std::move(done_);
            done_ = nullptr;
            if (done) done(result);
        });
        return;
    }
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(maximumRedirects_);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    timedOut_ = false;
    reply_ = manager_->get(request);
    connect(reply_, &QNetworkReply::finished, this, &FeedFetcher::finish);
    deadline_.start(timeLimitMs_);
}

void FeedFetcher::cancel() {
    ++generation_;
    pendingFailure_ = false;
    deadline_.stop();
    done_ = nullptr;
    if (QNetworkReply* reply = reply_.data()) {
        // Cleared and disconnected before abort(), whose finished signal would otherwise run
        // finish() for a dropped fetch.
        reply_.clear();
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void FeedFetcher::finish() {
    QNetworkReply* reply = reply_.data();
    if (!reply) return;
    reply_.clear();
    deadline_.stop();
    reply->deleteLater();

    Result result;
    result.url = reply->url();
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError error = reply->error();
    // The order decides the answer: an abort by the deadline and a 404 both also leave a network
    // error, so the more telling causes are tested first. A status of 0 means no HTTP answer came.
    if (timedOut_) {
        result.error = Error::TimedOut;
    } else if (error == QNetworkReply::TooManyRedirectsError) {
        result.error = Error::TooManyRedirects;
    } else if (result.status != 0 && (result.status < 200 || result.status >= 300)) {
        result.error = Error::HttpStatus;
    } else if (error != QNetworkReply::NoError) {
        result.error = Error::Network;
    } else {
        result.data = reply->readAll();
    }
    if (result.error != Error::None) result.detail = reply->errorString();

    auto done = std::move(done_);
    done_ = nullptr;
    if (done) done(result);
}
