/*
 * Runs SoftwareUpdater with a hand-driven clock, a local feed server and a user driver that
 * records what it is asked. Setting the feed address schedules the automatic check, and advancing
 * the clock makes it due. The permission question then decides whether a request goes out, unless
 * a delegate suppresses the question. Tests therefore set delegate, stored times and answers first
 * and the feed address last.
 */
#include "Kit/Update/SoftwareUpdater.h"

#include "Kit/Update/SoftwareUpdaterDelegate.h"
#include "Platform/SettingsKeys.h"
#include "Platform/UserDefaults.h"
#include "support/FakeUpdateClock.h"
#include "support/HttpTestServer.h"
#include "support/PumpEvents.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using fixtures::HttpTestServer;

// Records what the updater asks the user, and answers the permission question as told.
struct RecordingDriver : UpdateUserDriver {
    void showCheckInProgress(std::function<void()>) override { ++progress; }
    void dismissCheckInProgress() override {}
    // Keeps the version and drops the choice callback, so an offer stays unanswered for the rest
    // of the test.
    void showUpdateFound(const AppcastItem& item, const QString&, const QString&, const QUrl&,
                         bool, std::function<void(Choice)>) override {
        offered.append(item.version);
    }
    void showUpToDate(const QString&) override { ++upToDate; }
    void showUpdateError(const QString& message) override { errors.append(message); }
    // The reply is given before this call returns, so the updater has to cope with an answer
    // arriving in the middle of its own question. It also lets a test read the stored decision
    // right after advancing the clock.
    void requestPermission(std::function<void(bool)> reply) override {
        ++permissionQuestions;
        reply(allow);
    }
    void openURL(const QUrl&) override {}

    bool allow = false;
    int progress = 0;
    int upToDate = 0;
    int permissionQuestions = 0;
    QStringList offered;
    QStringList errors;
};

// Takes the question out of the way, so that a due check goes ahead without anyone having agreed.
struct NoQuestions : SoftwareUpdaterDelegate {
    bool shouldPromptForPermissionToCheckForUpdates() override { return false; }
};

class SoftwareUpdaterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The settings live in a fresh folder, so each test starts without a stored decision or
        // last check, and the user's real settings stay untouched.
        defaults = std::make_unique<Platform::UserDefaults>(dir.filePath("settings.conf"));
        HttpTestServer::Route feed;
        // Build 2 is above the running build 1 set in the fixture, so a completed check leads to
        // an offer.
        feed.body = "<rss version=\"2.0\" xmlns:sparkle=\"http://www.andymatuschak.org/xml-namespaces/sparkle\">"
                    "<channel><item><sparkle:version>2</sparkle:version>"
                    "<enclosure url=\"/release.tar.xz\"/></item></channel></rss>";
        server.route("/feed", feed);
        updater.setUserDriver(driver);
        updater.setClock(clock);
        updater.setUserDefaults(defaults.get());
        updater.setUpdateCheckInterval(600);
        updater.setAutomaticallyChecksForUpdates(true);
    }

    QTemporaryDir dir;
    std::unique_ptr<Platform::UserDefaults> defaults;
    HttpTestServer server;
    std::shared_ptr<RecordingDriver> driver = std::make_shared<RecordingDriver>();
    std::shared_ptr<fixtures::FakeUpdateClock> clock = std::make_shared<fixtures::FakeUpdateClock>();
    // Declared last and so destroyed first, while the settings it was given as a raw pointer, the
    // driver and the clock still exist.
    SoftwareUpdater updater{BundleInfo{QStringLiteral("org.example.App"), QStringLiteral("1.0"), QStringLiteral("1")}};
};

TEST_F(SoftwareUpdaterTest, AsksOnceBeforeTheFirstAutomaticCheckAndHonoursNo) {
    updater.setFeedURL(server.url("/feed"));
    clock->advance(600);
    EXPECT_EQ(driver->permissionQuestions, 1);
    EXPECT_EQ(defaults->boolValue(Platform::SettingsKey::UpdateAutomaticChecksAllowed), false);
    // A no leaves nothing scheduled, so the updater doesn't come back to ask at the next interval.
    EXPECT_FALSE(clock->isScheduled());
    // A request would only reach the server through the event loop, so the zero below means
    // something only after the loop has run.
    fixtures::drainEvents();
    EXPECT_EQ(server.requestCount(), 0);

    // The user's own check still works.
    updater.checkForUpdatesInteractively();
    ASSERT_TRUE(fixtures::pumpEventsUntil([&] { return !driver->offered.isEmpty(); }));
    EXPECT_EQ(driver->offered, QStringList{"2"});
    EXPECT_EQ(driver->permissionQuestions, 1);
}

TEST_F(SoftwareUpdaterTest, AYesStartsTheCheckAndIsNotAskedAgain) {
    driver->allow = true;
    updater.setFeedURL(server.url("/feed"));
    clock->advance(600);
    ASSERT_TRUE(fixtures::pumpEventsUntil([&] { return !driver->offered.isEmpty(); }));
    // A second full interval passes, and the question count stays at one because the yes is
    // remembered.
    clock->advance(600);
    EXPECT_EQ(driver->permissionQuestions, 1);
}

TEST_F(SoftwareUpdaterTest, ADelegateThatSaysNotToAskIsNeverAsked) {
    NoQuestions delegate;
    updater.setDelegate(&delegate);
    updater.setFeedURL(server.url("/feed"));
    clock->advance(600);
    ASSERT_TRUE(fixtures::pumpEventsUntil([&] { return server.requestCount("/feed") == 1; }));
    EXPECT_EQ(driver->permissionQuestions, 0);
    // The delegate is a local that dies before the fixture's updater, so the updater must let go
    // of it here.
    updater.setDelegate(nullptr);
}

TEST_F(SoftwareUpdaterTest, TheIntervalCountsFromTheLastCheckAcrossRuns) {
    NoQuestions delegate;
    updater.setDelegate(&delegate);
    // A check made 500 s ago by an earlier run: the next one is due in 100 s.
    defaults->setInteger(clock->now().toSecsSinceEpoch() - 500, Platform::SettingsKey::UpdateLastCheckTime);
    updater.setFeedURL(server.url("/feed"));
    // With an interval of 600 and 500 already gone, 100 remain. Counting from the start of this
    // run would give 600.
    EXPECT_DOUBLE_EQ(clock->secondsUntilDue(), 100);
    // Long overdue: due at once, from the event loop.
    defaults->setInteger(clock->now().toSecsSinceEpoch() - 86400, Platform::SettingsKey::UpdateLastCheckTime);
    updater.setFeedURL(server.url("/feed"));
    // 86400 seconds are far more than the interval. The remainder is held at 0 and doesn't go
    // negative. Setting the same address again is enough to have the stored time read anew.
    EXPECT_DOUBLE_EQ(clock->secondsUntilDue(), 0);
    updater.setDelegate(nullptr);
}

}  // namespace
