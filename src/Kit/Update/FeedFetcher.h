#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

// Fetches one web resource at a time (an update feed, a page of release notes) within a time
// limit for the whole transfer and a limit on redirects; redirects never go from https to http.
// Lives on the thread that made it; the answer arrives there, always after fetch() returned.
class FeedFetcher : public QObject {
    Q_OBJECT
public:
    enum class Error {
        None,
        UnsupportedAddress,  // not an http or https address
        TimedOut,            // no complete answer within the time limit
        TooManyRedirects,
        HttpStatus,          // the server answered, but not with success
        Network,             // anything else on the way: refused, reset, name not found, ...
    };

    struct Result {
        Error error = Error::None;
        int status = 0;   // the HTTP status, when there was one
        QString detail;   // the network layer's description of a failure
        QByteArray data;  // the body of a successful answer
        QUrl url;         // where the answer came from, after redirects
    };

    static constexpr int defaultTimeLimitMs = 30000;
    static constexpr int defaultMaximumRedirects = 5;

    explicit FeedFetcher(QObject* parent = nullptr);
    ~FeedFetcher() override;

    void setTimeLimit(int milliseconds) { timeLimitMs_ = milliseconds; }
    int timeLimit() const { return timeLimitMs_; }
    void setMaximumRedirects(int count) { maximumRedirects_ = count; }
    int maximumRedirects() const { return maximumRedirects_; }

    // Starts a GET with the given user agent, in place of a fetch still running (whose answer
    // then never comes). `done` is called once.
    void fetch(const QUrl& url, const QString& userAgent, std::function<void(const Result&)> done);
    // Drops the running fetch without an answer.
    void cancel();
    bool isBusy() const { return !reply_.isNull() || pendingFailure_; }

private:
    void finish();

    QNetworkAccessManager* manager_;
    QPointer<QNetworkReply> reply_;
    QTimer deadline_;
    bool timedOut_ = false;
    bool pendingFailure_ = false;
    int timeLimitMs_ = defaultTimeLimitMs;
    int maximumRedirects_ = defaultMaximumRedirects;
    std::function<void(const Result&)> done_;
    quint64 generation_ = 0;
};
