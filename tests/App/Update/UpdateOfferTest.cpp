/*
 * Tests what the user sees after a check: the offer of a new release, the silence after skipping
 * or postponing it, and the messages when nothing is new or the feed is unusable. Each test serves
 * a feed, starts a check by request or by moving the clock, waits for its outcome and then looks
 * at the open windows. An outcome's kind says what the check found, and its shown flag whether a
 * window was opened for it, so a quiet check can still have found an update. Skipped and postponed
 * versions are read back from the settings store.
 */
#include "App/Update/Updater.h"

#include "Platform/SettingsKeys.h"
#include "UpdateFixture.h"
#include "support/BrowserProbe.h"

#include <QLabel>
#include <QMessageBox>
#include <QTextBrowser>

#include <gtest/gtest.h>

namespace {

using fixtures::appcast;
using fixtures::appcastItem;
using fixtures::UpdaterFixture;
namespace Key = Platform::SettingsKey;

class UpdateOfferTest : public UpdaterFixture {
protected:
    // The newest item is neither first nor last, and the builds cross from 9 to 10. Taking the
    // first item would give 1.4, and comparing as text would put "9" above "10", so just a numeric
    // comparison of the whole list passes.
    void SetUp() override {
        UpdaterFixture::SetUp();
        // Three releases around the running build 5 (1.5): 1.10 is the newest.
        serveFeed(feedPath, appcast(appcastItem("4", "1.4", "/files/1.4.tar.xz", "<p>Old.</p>") +
                                    appcastItem("10", "1.10", "/files/1.10.tar.xz",
                                                "<h3>Quillo 1.10</h3><p>Reads <b>faster</b>.</p>") +
                                    appcastItem("9", "1.9", "/files/1.9.tar.xz", "<p>Nine.</p>")));
        makeUpdater("1.5", "5");
        // 1.5 is not a beta version, so this starts no check by itself and the first outcome
        // belongs to the check the test starts.
        setupBothFeeds();
    }

    // Null when no offer is visible, which the tests also use to show that the alert has closed.
    QWidget* alert() { return fixtures::visibleWindow("UpdateAlert"); }

    fixtures::BrowserProbe browser;
};

TEST_F(UpdateOfferTest, OffersTheNewestReleaseWithItsNotesAndOpensItsDownload) {
    updater->checkForUpdates(false);
    ASSERT_TRUE(waitForChecks(1));
    QWidget* window = alert();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->findChild<QLabel*>("updateText")->text().contains("1.10"));
    EXPECT_TRUE(window->findChild<QLabel*>("updateText")->text().contains("1.5"));
    // The plain text has lost the tags, so "Reads <b>faster</b>." matches as "Reads faster." just
    // when the notes were rendered as HTML.
    EXPECT_TRUE(window->findChild<QTextBrowser*>("releaseNotes")->toPlainText().contains("Reads faster."));
    EXPECT_EQ(fixtures::visibleWindow("UpdateChecking"), nullptr);

    button(window, "downloadButton")->click();
    fixtures::drainEvents();
    ASSERT_EQ(browser.opened.size(), 1);
    // The feed gives the path without a host, so the address must have been resolved against the
    // feed's own server.
    EXPECT_EQ(browser.opened.front(), server.url("/files/1.10.tar.xz"));
    EXPECT_EQ(alert(), nullptr);
    // Opening the address is all: nothing was fetched from it here.
    EXPECT_EQ(server.requestCount("/files/1.10.tar.xz"), 0);
}

TEST_F(UpdateOfferTest, FetchesNotesFromTheLinkWhenTheFeedHasNone) {
    // This item has neither a description nor a short version. Build 7 is above the running 5, so
    // it is still offered.
    serveFeed(feedPath, appcast("<item><sparkle:version>7</sparkle:version>"
                                "<sparkle:releaseNotesLink>/notes/7.html</sparkle:releaseNotesLink>"
                                "<enclosure url=\"/files/7.tar.xz\"/></item>"));
    fixtures::HttpTestServer::Route notes;
    notes.contentType = "text/html";
    notes.body = "<html><body><p>Seven is lucky.</p></body></html>";
    server.route("/notes/7.html", notes);
    updater->checkForUpdates(false);
    ASSERT_TRUE(waitForChecks(1));
    ASSERT_NE(alert(), nullptr);
    // There is no further wait after the outcome, so the linked notes have to be in the window by
    // the time the check counts as finished.
    EXPECT_TRUE(alert()->findChild<QTextBrowser*>("releaseNotes")->toPlainText().contains("Seven is lucky."));
    EXPECT_EQ(server.requestCount("/notes/7.html"), 1);
}

TEST_F(UpdateOfferTest, ABackgroundCheckShowsTheUpdate) {
    // 600 seconds is the check interval, so this makes the scheduled check due without waiting in
    // real time.
    clock->advance(600);
    ASSERT_TRUE(waitForChecks(1));
    EXPECT_FALSE(outcomes[0].interactive);
    EXPECT_EQ(fixtures::visibleUpdateWindows(), QStringList{"UpdateAlert"});
}

TEST_F(UpdateOfferTest, ASkippedVersionKeepsBackgroundChecksQuietUntilANewerOne) {
    updater->checkForUpdates(false);
    ASSERT_TRUE(waitForChecks(1));
    button(alert(), "skipButton")->click();
    fixtures::drainEvents();
    // The skip is stored by build number, "10", and not by the displayed version "1.10".
    EXPECT_EQ(store->stringValue(Key::UpdateSkippedVersion), "10");
    // Settings are written through: a second store over the same file reads it.
    Platform::UserDefaults reread(store->filePath());
    EXPECT_EQ(reread.stringValue(Key::UpdateSkippedVersion), "10");

    clock->advance(600);
    ASSERT_TRUE(waitForChecks(2));
    // The update is still found; shown is what tells that the skip held the window back.
    EXPECT_EQ(outcomes[1].kind, SoftwareUpdater::Outcome::Kind::UpdateFound);
    EXPECT_FALSE(outcomes[1].shown);
    EXPECT_TRUE(fixtures::visibleUpdateWindows().isEmpty());

    // The user's own check still offers it.
    updater->checkForUpdates(false);
    ASSERT_TRUE(waitForChecks(3));
    EXPECT_NE(alert(), nullptr);
    // Closes the offer, so that the alert seen at the end must be a new one. It also postpones
    // build 10, which the next step has to get past.
    button(alert(), "remindButton")->click();

    // A newer release than the skipped one is offered again.
    serveFeed(feedPath, appcast(appcastItem("11", "1.11", "/files/1.11.tar.xz")));
    // 86400 + 600 seconds: a day for the reminder just set and one check interval on top.
    clock->advance(24 * 3600 + 600);
    ASSERT_TRUE(waitForChecks(4));
    EXPECT_TRUE(outcomes[3].shown);
    EXPECT_NE(alert(), nullptr);
}

TEST_F(UpdateOfferTest, RemindMeLaterWaitsADayForBackgroundChecks) {
    updater->checkForUpdates(false);
    ASSERT_TRUE(waitForChecks(1));
    button(alert(), "remindButton")->click();
    fixtures::drainEvents();
    EXPECT_EQ(store->stringValue(Key::UpdateRemindLaterVersion), "10");
    // The reminder is kept as a point in time. The fake clock has not moved since the click, so
    // the sum matches to the second.
    EXPECT_EQ(store->integerValue(Key::UpdateRemindLaterTime),
              clock->now().toSecsSinceEpoch() + SoftwareUpdater::remindLaterSeconds);

    // One interval on, still inside the reminder period: the check runs but opens nothing.
    clock->advance(600);
    ASSERT_TRUE(waitForChecks(2));
    EXPECT_FALSE(outcomes[1].shown);
    EXPECT_TRUE(fixtures::visibleUpdateWindows().isEmpty());

    // Counted from the click, 600 seconds have already passed, so this ends 600 seconds beyond the
    // stored time.
    clock->advance(SoftwareUpdater::remindLaterSeconds);
    ASSERT_TRUE(waitForChecks(3));
    EXPECT_TRUE(outcomes[2].shown);
    EXPECT_NE(alert(), nullptr);
}

TEST_F(UpdateOfferTest, AnOpenOfferIsNotShownTwice) {
    clock->advance(600);
    ASSERT_TRUE(waitForChecks(1));
    QWidget* first = alert();
    ASSERT_NE(first, nullptr);
    clock->advance(600);
    ASSERT_TRUE(waitForChecks(2));
    EXPECT_FALSE(outcomes[1].shown);
    EXPECT_EQ(alert(), first);
    // alert() stops at the first match and would miss a second window, hence the count.
    int alerts = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == "UpdateAlert" && widget->isVisible()) ++alerts;
    EXPECT_EQ(alerts, 1);
}

// The running build 1 equals the one in the default feed. A background check would stay silent
// here, but the user asked and gets an answer.
TEST_F(UpdaterFixture, AnInteractiveCheckWithNothingNewSaysSo) {
    makeUpdater("1.0");
    setupBothFeeds();
    updater->checkForUpdates(false);
    ASSERT_TRUE(waitForChecks(1));
    auto* box = fixtures::visibleWindow<QMessageBox>("UpdateUpToDate");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "You're up to date!");
    EXPECT_TRUE(box->informativeText().contains("1.0"));
}

TEST_F(UpdaterFixture, CancellingTheInteractiveCheckShowsNothingMore) {
    server.route(feedPath, fixtures::HttpTestServer::silence());
    makeUpdater("1.0");
    // Raised from the fixture's 400, so that the check does not fail by timeout before the cancel
    // button is clicked.
    updater->fetcher().setTimeLimit(30000);
    setupBothFeeds();
    updater->checkForUpdates(false);
    QWidget* checking = nullptr;
    ASSERT_TRUE(fixtures::pumpEventsUntil([&] {
        // The assignment is intended. Waiting for both the window and the request means the cancel
        // hits a check that is already waiting for the server.
        return (checking = fixtures::visibleWindow("UpdateChecking")) && server.requestCount() == 1;
    }));
    button(checking, "cancelButton")->click();
    // A cancelled check reports an outcome as well, so code that waits for the end of a check is
    // not left hanging.
    ASSERT_TRUE(waitForChecks(1));
    EXPECT_EQ(outcomes[0].kind, SoftwareUpdater::Outcome::Kind::Cancelled);
    fixtures::drainEvents();
    EXPECT_TRUE(fixtures::visibleUpdateWindows().isEmpty());
}

// ---- Feeds that cannot be used

struct BadFeedCase {
    // Becomes the last part of the test name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    // Replaces the good feed on the server with the broken one.
    std::function<void(fixtures::HttpTestServer&)> serve;
    // The exact text the user reads in the error window.
    const char* message;
};

// Runs each broken feed twice, once in the background and once on request: the failure is the
// same, but just the second may open a window.
class BadFeedTest : public UpdaterFixture, public ::testing::WithParamInterface<BadFeedCase> {
protected:
    void SetUp() override {
        UpdaterFixture::SetUp();
        // Has to follow the base SetUp(), which would put the good feed back on the same path, and
        // to precede any check.
        GetParam().serve(server);
        makeUpdater("1.0");
        setupBothFeeds();
    }
    // Nothing but the feed (and the hops of its redirects) was asked for.
    void expectOnlyFeedRequests() {
        // A redirect loop causes several requests, but each of them has the feed's path, so the
        // loop passes here too.
        for (const auto& request : server.requests()) EXPECT_EQ(request.path, feedPath);
    }
};

TEST_P(BadFeedTest, ABackgroundCheckStaysQuiet) {
    clock->advance(600);
    ASSERT_TRUE(waitForChecks(1));
    EXPECT_EQ(outcomes[0].kind, SoftwareUpdater::Outcome::Kind::Failed);
    // Gives a window that opens late the chance to appear before its absence is checked.
    fixtures::drainEvents();
    EXPECT_TRUE(fixtures::visibleUpdateWindows().isEmpty());
    expectOnlyFeedRequests();
}

TEST_P(BadFeedTest, AnInteractiveCheckSaysWhatWentWrong) {
    updater->checkForUpdates(false);
    ASSERT_TRUE(waitForChecks(1));
    auto* box = fixtures::visibleWindow<QMessageBox>("UpdateError");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "Update Error!");
    EXPECT_EQ(box->informativeText(), QString::fromUtf8(GetParam().message));
    EXPECT_EQ(fixtures::visibleUpdateWindows(), QStringList{"UpdateError"});
    expectOnlyFeedRequests();
}

// The path is the fixture's feedPath, written out because that member is protected and a free
// function cannot reach it.
void serveBody(fixtures::HttpTestServer& server, const QByteArray& body) {
    fixtures::HttpTestServer::Route response;
    response.body = body;
    server.route("/updater-macos", response);
}

// Six cases and two tests make twelve runs. NeverAnswers depends on the low time limit set in
// makeUpdater(); with a long one, waitForChecks() would give up first.
INSTANTIATE_TEST_SUITE_P(
    Table, BadFeedTest,
    ::testing::Values(
        BadFeedCase{"NotXml", [](auto& s) { serveBody(s, "Service temporarily unavailable"); },
                    "The update information could not be read."},
        BadFeedCase{"NoItems", [](auto& s) { serveBody(s, appcast("")); },
                    "The update feed lists no releases."},
        BadFeedCase{"VersionDoesNotParse",
                    [](auto& s) { serveBody(s, appcast(appcastItem("next!", "2.0", "/files/x.tar.xz"))); },
                    "The update feed gives no version that can be compared."},
        BadFeedCase{"RedirectLoop",
                    [](auto& s) { s.route("/updater-macos", fixtures::HttpTestServer::redirect("/updater-macos")); },
                    "The update server redirected too many times."},
        BadFeedCase{"NeverAnswers",
                    [](auto& s) { s.route("/updater-macos", fixtures::HttpTestServer::silence()); },
                    "The update server did not answer in time."},
        BadFeedCase{"ServerError",
                    [](auto& s) {
                        fixtures::HttpTestServer::Route r;
                        // The body stays empty, so the message is built from the status, and its
                        // number shows up in the text.
                        r.status = 500;
                        s.route("/updater-macos", r);
                    },
                    "The update server answered with status 500."}),
    [](const auto& info) { return std::string(info.param.name); });

// Without an address the check ends with an outcome and an error window as usual, but no request
// leaves the program.
TEST_F(UpdaterFixture, AnInteractiveCheckWithoutSetupSaysThereIsNoFeed) {
    makeUpdater("1.0");
    updater->checkForUpdates(false);
    ASSERT_TRUE(waitForChecks(1));
    auto* box = fixtures::visibleWindow<QMessageBox>("UpdateError");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->informativeText(), "No update feed is set.");
    EXPECT_EQ(server.requestCount(), 0);
}

}  // namespace

