/*
 * Tests how the updater describes the running build, which feed it picks and when it checks. The
 * version decides the feed and the start: a beta build uses the beta feed and checks as soon as
 * setup is called, while a release build waits for the schedule unless asked. The first tests need
 * just an updater object; the others run against the fixture's server, whose request counts per
 * path show which feed was really used. Time in the schedule is the fake clock's, so events are
 * pumped after each advance.
 */
#include "App/Update/Updater.h"

#include "Kit/Vyr.h"
#include "UpdateFixture.h"

#include <gtest/gtest.h>

namespace {

using fixtures::UpdaterFixture;

struct ReleaseCase {
    // An absent value counts as empty text, and the separators stay.
    std::optional<QString> identifier, shortVersion, build;
    const char* release;
    bool beta;
};

class UpdaterReleaseTest : public ::testing::TestWithParam<ReleaseCase> {};

// The release text is identifier@shortVersion+build, and the beta flag is derived from the short
// version alone in these cases.
TEST_P(UpdaterReleaseTest, ReleaseTextAndBetaFlag) {
    const ReleaseCase& c = GetParam();
    Updater updater(BundleInfo{c.identifier, c.shortVersion, c.build});
    EXPECT_EQ(updater.appReleaseInfo(), QString::fromLatin1(c.release));
    EXPECT_EQ(updater.isBeta(), c.beta);
}

// A lower-case "b" after the number marks a beta, as in "2.0b3" and "2.0beta", while "2.0B3" is a
// normal release. With no values at all the text is "@+", and with just the short version absent
// it is "x@+5".
INSTANTIATE_TEST_SUITE_P(
    Table, UpdaterReleaseTest,
    ::testing::Values(ReleaseCase{"com.quillo.Quillo", "1.4.2", "87", "com.quillo.Quillo@1.4.2+87", false},
                      ReleaseCase{"com.quillo.Quillo", "2.0b3", "90", "com.quillo.Quillo@2.0b3+90", true},
                      ReleaseCase{"com.quillo.Quillo", "2.0beta", "91", "com.quillo.Quillo@2.0beta+91", true},
                      ReleaseCase{"com.quillo.Quillo", "2.0B3", "92", "com.quillo.Quillo@2.0B3+92", false},
                      ReleaseCase{std::nullopt, std::nullopt, std::nullopt, "@+", false},
                      ReleaseCase{"x", std::nullopt, "5", "x@+5", false}));

TEST(UpdaterSettingsTest, TheBundleConstructorMakesTheCheckerSettings) {
    Updater updater(BundleInfo{QStringLiteral("com.quillo.Quillo"), QStringLiteral("1.0"), QStringLiteral("3")});
    EXPECT_EQ(updater.userAgentString(), "com.quillo.Quillo@1.0+3");
    // The updater acts as its own delegate, which is how the checker gets at its feed choice and
    // parameters.
    EXPECT_EQ(updater.delegate(), &updater);
    EXPECT_FALSE(updater.automaticallyDownloadsUpdates());
    EXPECT_TRUE(updater.automaticallyChecksForUpdates());
    EXPECT_TRUE(updater.sendsSystemProfile());
    EXPECT_EQ(updater.updateCheckInterval(), 600);
    EXPECT_FALSE(updater.shouldPromptForPermissionToCheckForUpdates());
    EXPECT_FALSE(updater.updateURL.has_value());
    EXPECT_FALSE(updater.updateBetaURL.has_value());
    // Before setup there is no feed, which shows as an empty address here.
    EXPECT_TRUE(updater.feedURL().isEmpty());

    // Even with true there is just the release name in this list. The system values that a request
    // carries are not part of it.
    const UpdateFeedParameters parameters = updater.feedParameters(true);
    ASSERT_EQ(parameters.size(), 1);
    EXPECT_EQ(parameters[0].key, "rn");
    EXPECT_EQ(parameters[0].value, "com.quillo.Quillo@1.0+3");
    EXPECT_EQ(parameters[0].displayKey, "ReleaseName");
    EXPECT_EQ(parameters[0].displayValue, "com.quillo.Quillo@1.0+3");
}

TEST(UpdaterSettingsTest, TheSharedUpdaterIsOneAndNamesThisBuild) {
    Updater& shared = Updater::shared();
    // Compares addresses, so two equal but separate objects would fail.
    EXPECT_EQ(&shared, &Updater::shared());
    EXPECT_EQ(shared.appReleaseInfo(), Vyr::appReleaseID());
    EXPECT_EQ(shared.userAgentString(), Vyr::appReleaseID());
}

TEST_F(UpdaterFixture, AReleaseBuildUsesTheNormalFeedAndWaitsForTheSchedule) {
    makeUpdater("1.0");
    setupBothFeeds();
    EXPECT_EQ(updater->feedURL(), server.url(feedPath));
    // The condition is never met, so events run for the full 300 and any request started by setup
    // itself would have time to arrive.
    fixtures::pumpEventsUntil([] { return false; }, 300);
    EXPECT_EQ(server.requestCount(), 0);

    // The schedule runs on the clock: nothing before 600 s, a check at 600 s, the next 600 s on.
    clock->advance(599);
    fixtures::drainEvents();
    EXPECT_EQ(server.requestCount(), 0);
    // 599 + 1 = 600: the check comes exactly when the interval is full.
    clock->advance(1);
    ASSERT_TRUE(waitForChecks(1));
    EXPECT_EQ(server.requestCount(feedPath), 1);
    EXPECT_FALSE(outcomes[0].interactive);
    EXPECT_EQ(outcomes[0].kind, SoftwareUpdater::Outcome::Kind::UpToDate);
    EXPECT_TRUE(fixtures::visibleUpdateWindows().isEmpty());

    // The interval starts again at the last check, so the next one is due at 1200 seconds and not
    // at 1199.
    clock->advance(599);
    fixtures::drainEvents();
    EXPECT_EQ(server.requestCount(), 1);
    clock->advance(1);
    ASSERT_TRUE(waitForChecks(2));
    EXPECT_EQ(server.requestCount(feedPath), 2);
    EXPECT_EQ(server.requestCount(betaFeedPath), 0);
}

TEST_F(UpdaterFixture, ABetaBuildChecksTheBetaFeedAtOnceAndOnRequest) {
    makeUpdater("1.1b2");
    setupBothFeeds();
    EXPECT_EQ(updater->feedURL(), server.url(betaFeedPath));
    // The clock has not been moved, so this check can come from setup alone.
    ASSERT_TRUE(waitForChecks(1));
    EXPECT_EQ(server.requestCount(betaFeedPath), 1);
    // The check at the start is quiet although it found nothing new; the requested one below
    // reports the same result in a window.
    EXPECT_TRUE(fixtures::visibleUpdateWindows().isEmpty());

    // Both menu actions ask for the normal feed; a beta build still checks its own.
    updater->checkForUpdates(false);
    ASSERT_TRUE(waitForChecks(2));
    EXPECT_EQ(server.requestCount(betaFeedPath), 2);
    EXPECT_EQ(server.requestCount(feedPath), 0);
    EXPECT_EQ(fixtures::visibleUpdateWindows(), QStringList{"UpdateUpToDate"});
}

TEST_F(UpdaterFixture, SetupWithoutABetaFeedUsesTheNormalFeedForBoth) {
    makeUpdater("1.0b1");
    updater->setup(server.url(feedPath));
    EXPECT_EQ(updater->updateURL, server.url(feedPath));
    // The second address falls back to the first, so a beta build still has a feed and its check
    // at the start works.
    EXPECT_EQ(updater->updateBetaURL, server.url(feedPath));
    ASSERT_TRUE(waitForChecks(1));
    updater->checkForUpdates(true);
    ASSERT_TRUE(waitForChecks(2));
    EXPECT_EQ(server.requestCount(feedPath), 2);
    EXPECT_EQ(server.requestCount(betaFeedPath), 0);
}

TEST_F(UpdaterFixture, AReleaseBuildAskedForBetaUsesTheBetaFeed) {
    makeUpdater("1.0");
    setupBothFeeds();
    // The argument applies to this check alone: the next call with false goes back to the normal
    // feed.
    updater->checkForUpdates(true);
    ASSERT_TRUE(waitForChecks(1));
    EXPECT_EQ(server.requestCount(betaFeedPath), 1);
    updater->checkForUpdates(false);
    ASSERT_TRUE(waitForChecks(2));
    EXPECT_EQ(server.requestCount(feedPath), 1);
}

TEST_F(UpdaterFixture, RequestsNameTheReleaseAndTheSystem) {
    makeUpdater("1.0", "12");
    setupBothFeeds();
    updater->checkForUpdates(false);
    ASSERT_TRUE(waitForChecks(1));
    ASSERT_EQ(server.requestCount(), 1);
    const fixtures::HttpTestServer::Request request = server.requests().front();
    EXPECT_EQ(request.header("User-Agent"), "org.example.Quillo@1.0+12");
    // Read the way a web server reads it, so that a "+" sent unencoded would show as a space.
    EXPECT_EQ(request.queryValue("rn"), "org.example.Quillo@1.0+12");
    for (const char* key : {"osName", "osVersion", "cpuArch", "lang", "appVersion"})
        EXPECT_TRUE(request.hasQueryKey(QString::fromLatin1(key))) << key;
    EXPECT_EQ(request.queryValue("appVersion"), "1.0");
    // The expected value comes from Qt at run time, so the test holds on any processor.
    EXPECT_EQ(request.queryValue("cpuArch"), QSysInfo::currentCpuArchitecture());
}

TEST_F(UpdaterFixture, TheSystemProfileStaysHomeWhenNotSent) {
    makeUpdater("1.0");
    // Set before the first check, since the query is built when a request is made.
    updater->setSendsSystemProfile(false);
    setupBothFeeds();
    updater->checkForUpdates(false);
    ASSERT_TRUE(waitForChecks(1));
    const fixtures::HttpTestServer::Request request = server.requests().front();
    // The release name is still sent; turning the profile off removes the system values.
    EXPECT_EQ(request.query.section('=', 0, 0), "rn");
    EXPECT_FALSE(request.hasQueryKey("osName"));
}

TEST_F(UpdaterFixture, AnAutomaticCheckNeverAsksForPermission) {
    makeUpdater("1.0");
    setupBothFeeds();
    clock->advance(600);
    ASSERT_TRUE(waitForChecks(1));
    EXPECT_EQ(server.requestCount(feedPath), 1);
    EXPECT_EQ(fixtures::visibleWindow("UpdatePermission"), nullptr);
    // No answer may be stored either, as that would mean the question had been settled behind the
    // user's back.
    EXPECT_FALSE(store->contains("UpdateAutomaticChecksAllowed"));
}

}  // namespace
