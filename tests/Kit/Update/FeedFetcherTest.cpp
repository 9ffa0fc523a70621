/*
 * Fetches from an HTTP server run by the test itself and checks the body, the final address and
 * the kind of error. The fetcher answers through a callback from the event loop, and the fixture's
 * helper turns that into a plain return value. Each test registers its routes first, as a path
 * without a route is answered with 404.
 */
#include "Kit/Update/FeedFetcher.h"

#include "support/HttpTestServer.h"
#include "support/PumpEvents.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <optional>

namespace {

using fixtures::HttpTestServer;

class FeedFetcherTest : public ::testing::Test {
protected:
    // Pumps events until the callback has stored an answer. If none comes within the limit, the
    // expectation fails and a default Result is returned, so the calling test can go on to its own
    // checks without reading an empty optional.
    FeedFetcher::Result fetch(const QUrl& url) {
        std::optional<FeedFetcher::Result> answer;
        fetcher.fetch(url, QStringLiteral("probe@1.0+1"),
                      [&](const FeedFetcher::Result& result) { answer = result; });
        EXPECT_TRUE(fixtures::pumpEventsUntil([&] { return answer.has_value(); }, 15000));
        return answer.value_or(FeedFetcher::Result{});
    }

    HttpTestServer server;
    FeedFetcher fetcher;
};

TEST_F(FeedFetcherTest, FetchesTheBodyWithTheUserAgentAndFollowsARedirect) {
    HttpTestServer::Route feed;
    feed.body = "<rss/>";
    server.route("/feed", feed);
    server.route("/old", HttpTestServer::redirect("/feed"));

    const FeedFetcher::Result result = fetch(server.url("/old?x=1"));
    EXPECT_EQ(result.error, FeedFetcher::Error::None);
    EXPECT_EQ(result.data, "<rss/>");
    EXPECT_EQ(result.url.path(), "/feed");
    // One request for /old and one for /feed. The query belongs to the first alone, which is why
    // it is read from the front of the list.
    ASSERT_EQ(server.requestCount(), 2);
    EXPECT_EQ(server.requests().front().header("User-Agent"), "probe@1.0+1");
    EXPECT_EQ(server.requests().front().query, "x=1");
}

TEST_F(FeedFetcherTest, StopsARedirectLoop) {
    server.route("/loop", HttpTestServer::redirect("/loop"));
    fetcher.setMaximumRedirects(3);
    const FeedFetcher::Result result = fetch(server.url("/loop"));
    EXPECT_EQ(result.error, FeedFetcher::Error::TooManyRedirects);
    // The first request plus three followed redirects make four at most.
    EXPECT_LE(server.requestCount("/loop"), 4);
}

TEST_F(FeedFetcherTest, GivesUpOnAServerThatNeverAnswers) {
    server.route("/silent", HttpTestServer::silence());
    // Far below the 15000 the helper waits, so the answer comes from the fetcher's own limit and
    // not from the helper giving up.
    fetcher.setTimeLimit(300);
    const FeedFetcher::Result result = fetch(server.url("/silent"));
    EXPECT_EQ(result.error, FeedFetcher::Error::TimedOut);
    EXPECT_EQ(server.requestCount("/silent"), 1);
}

TEST_F(FeedFetcherTest, ReportsAFailedStatus) {
    const FeedFetcher::Result result = fetch(server.url("/missing"));
    EXPECT_EQ(result.error, FeedFetcher::Error::HttpStatus);
    EXPECT_EQ(result.status, 404);
    // The body stays empty on a failed status, so an error page can't be mistaken for a feed.
    EXPECT_TRUE(result.data.isEmpty());
}

TEST_F(FeedFetcherTest, RefusesWhatIsNoWebAddress) {
    for (const QUrl& url : {QUrl("file:///etc/hostname"), QUrl("ftp://127.0.0.1/feed"), QUrl()}) {
        // Even a refused address is answered through the callback, so callers need no second path
        // for this error.
        const FeedFetcher::Result result = fetch(url);
        EXPECT_EQ(result.error, FeedFetcher::Error::UnsupportedAddress) << url.toString().toStdString();
    }
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(FeedFetcherTest, ANewFetchDropsTheOneRunning) {
    server.route("/silent", HttpTestServer::silence());
    HttpTestServer::Route feed;
    feed.body = "second";
    server.route("/feed", feed);
    int firstAnswers = 0;
    fetcher.fetch(server.url("/silent"), QString(), [&](const FeedFetcher::Result&) { ++firstAnswers; });
    const FeedFetcher::Result result = fetch(server.url("/feed"));
    EXPECT_EQ(result.data, "second");
    // Gives a late answer of the first fetch its chance to arrive. The dropped callback must not
    // run at all, not even with an error.
    fixtures::drainEvents();
    EXPECT_EQ(firstAnswers, 0);
}

}  // namespace
