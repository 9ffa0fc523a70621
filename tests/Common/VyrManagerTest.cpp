/*
 * Checks the manager: its user identifier, the start's log banner, crash reporting with the
 * consent alert, support metadata and issue links. Typically a test starts a manager with the
 * fixture's environment and provokes a problem; logged errors and captured messages go to the
 * reporter, which asks for consent unless the version is a beta, and then sends to a local server.
 * An AlertAnswerer has to exist before the alert can open. Alerts and sending take time and need
 * the event loop, so a test waits for requests or an idle reporter before it counts.
 */
#include "Common/AlertAnswerer.h"
#include "Common/ManagerFixture.h"
#include "Common/VyrRunningApplications.h"
#include "Kit/VyrLog.h"
#include "Platform/SettingsKeys.h"

#include "support/PumpEvents.h"
#include "support/SentryEnvelope.h"

#include <QDir>
#include <QJsonArray>
#include <QProcess>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <csignal>
#include <set>
#include <thread>

using fixtures::AlertAnswerer;
using fixtures::ManagerFixture;
using fixtures::SentryEnvelope;
using fixtures::TestManager;

namespace {

// What the consent alert offers when a delegate answers the support actions.
class SupportActions : public QObject {
    Q_OBJECT
public:
    int afterCrash = 0;
    int plain = 0;
    bool alertWasOpen = false;
public slots:
    // The class has no base but QObject, so the manager can reach this slot only through Qt's
    // meta-object, by its name.
    void doShowSupportFormAfterCrash() {
        ++afterCrash;
        // Looks at the windows at the moment of the call: the form should come only when the alert
        // is gone, so a visible message box is noted.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QMessageBox*>(w) && w->isVisible()) alertWasOpen = true;
    }
    void doShowSupportForm() { ++plain; }
};

// Gives an empty string for an envelope without a message, such as a session, so a caller can run
// it over all requests.
QString messageOf(const fixtures::HttpTestServer::Request& request) {
    const QJsonObject event = SentryEnvelope::parse(request.body).item;
    return event["message"]["formatted"].toString();
}

TEST(VyrManagerShared, MadeOnceAlsoUnderConcurrentFirstCalls) {
    std::vector<std::thread> threads;
    std::mutex mutex;
    std::set<VyrManager*> seen;
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([&] {
            // Called outside the lock, so that the threads can really meet in shared(); the mutex
            // guards only the set.
            VyrManager* m = &VyrManager::shared();
            std::lock_guard lock(mutex);
            seen.insert(m);
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(*seen.begin(), &VyrManager::shared());
}

class VyrManagerTest : public ManagerFixture {};

TEST_F(VyrManagerTest, UserIdentifierIsMadeOnceAndKept) {
    QString first;
    {
        TestManager manager(environment());
        first = manager.userID();
        EXPECT_EQ(first.size(), 12);
        EXPECT_EQ(manager.userID(), first);
    }
    // The next manager below can have the id only from these settings, as the first one is
    // destroyed.
    EXPECT_EQ(defaults->stringForKey(Platform::SettingsKey::AppUserID), first);
    TestManager next(environment());
    EXPECT_EQ(next.userID(), first);
}

TEST_F(VyrManagerTest, SparkleIdentifierComesFirstAndIsNotCopied) {
    defaults->setString("stored-id", Platform::SettingsKey::AppUserID);
    defaults->setString("sparkle-id", Platform::SettingsKey::SparkleAppID);
    TestManager manager(environment());
    EXPECT_EQ(manager.userID(), "sparkle-id");
    EXPECT_EQ(defaults->stringForKey(Platform::SettingsKey::AppUserID), "stored-id");
}

TEST_F(VyrManagerTest, StartWritesTheBannerAndSetsUpReporting) {
    auto manager = start(environment());
    const QStringList lines = log.messages();
    const auto banner = lines.indexOf("Quillo app started");
    ASSERT_GE(banner, 0);
    // value() gives an empty string past the end of the list, so a banner that is too short fails
    // a comparison and does not break the run.
    EXPECT_EQ(lines.value(banner + 1), "  Release:   com.quillo.Quillo@1.0+7");
    EXPECT_EQ(lines.value(banner + 2), "  ID:        " + manager->userID());
    EXPECT_TRUE(lines.value(banner + 3).startsWith("  Machine:   "));
    EXPECT_TRUE(lines.value(banner + 4).startsWith("  OS:        "));
    EXPECT_TRUE(lines.value(banner + 5).endsWith(" GB") || lines.value(banner + 5).endsWith(" MB"));
    EXPECT_TRUE(lines.value(banner + 6).startsWith("  CPUs:      "));
    EXPECT_FALSE(log.contains("An important assertion did fail"));
    EXPECT_FALSE(log.contains("Replace NSApplication"));
    EXPECT_FALSE(manager->didCrashLastTime());
    EXPECT_EQ(manager->environmentID(), "linux");
    ASSERT_TRUE(manager->reporter());
    EXPECT_EQ(manager->reporter()->userId(), manager->userID());
    // The fixture's plain version counts as a release, where runs are not tracked;
    // BetaBuildSendsWithoutAsking shows the other case.
    EXPECT_FALSE(manager->reporter()->options().enableAutoSessionTracking);
    // Nothing goes out at start without a problem to report.
    fixtures::pumpEventsUntil([] { return false; }, 200);
    // The condition above is never true, so the event loop runs for the full 200 milliseconds and
    // a stray request has time to show up.
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(VyrManagerTest, MissingBundleValuesAndAnotherProjectPageAreAssertionWarnings) {
    auto e = environment();
    // Two empty values and a project page on another host make the three warnings counted below.
    e.bundle.version.clear();
    e.bundle.identifier.clear();
    TestManager manager(std::move(e));
    manager.configureWithSentryDSN(dsn(), "https://elsewhere.example.com/projects/1");
    int assertions = 0;
    QStringList expressions;
    for (const auto& line : log.lines()) {
        if (!line.message.startsWith("An important assertion did fail. Please send this error.")) continue;
        EXPECT_EQ(line.level, VyrLogLevelWarning);
        ++assertions;
        const auto at = line.message.indexOf("Expr:  ");
        // Cuts out the rest of the line after the 7 characters of "Expr:  ". With the label at 60
        // and the line break at 80 the length is 80 - 60 - 7 = 13, just "!!(vqAppID())".
        expressions << line.message.mid(at + 7, line.message.indexOf('\n', at) - at - 7);
    }
    EXPECT_EQ(assertions, 3);
    EXPECT_TRUE(expressions.contains("!!(vqAppVersion())"));
    EXPECT_TRUE(expressions.contains("!!(vqAppID())"));
    EXPECT_TRUE(log.contains("Crash reporting set up"));  // start-up went on
}

TEST_F(VyrManagerTest, ApplicationOfAnotherClassIsAnErrorEvent) {
    // A beta version, so the event goes out without an alert and no answerer is needed.
    auto e = environment("1.1b2");
    e.applicationClassName = [] { return QStringLiteral("QApplication"); };
    auto manager = start(std::move(e));
    EXPECT_EQ(log.count("Replace NSApplication in Info.plist by VyrApplication"), 1);
    ASSERT_TRUE(server.waitForRequests(2));  // the session and the event
    QStringList messages;
    for (const auto& r : server.requests()) messages << messageOf(r);
    EXPECT_TRUE(messages.contains("Replace NSApplication in Info.plist by VyrApplication"));
}

TEST_F(VyrManagerTest, OneEventPerProblemTextTheSecondIsNotSent) {
    AlertAnswerer answerer("Send");
    auto manager = start(environment());
    VYR_LOG_ERROR("Disk is full");
    ASSERT_TRUE(server.waitForRequests(1));
    VYR_LOG_ERROR("Disk is full");
    // The second error has the same text and is stopped before the alert. Without this wait the
    // counts below could be taken before that was decided.
    ASSERT_TRUE(manager->reporter()->waitUntilIdle(5000));

    EXPECT_EQ(server.requests().size(), 1);
    EXPECT_EQ(messageOf(server.requests().at(0)), "Disk is full");
    EXPECT_EQ(answerer.seen().size(), 1);
    EXPECT_EQ(log.count("Do not send, already seen"), 1);
    EXPECT_TRUE(log.contains("Will send bug report with eventId="));
    EXPECT_TRUE(log.contains("Should send? Event = "));
}

TEST_F(VyrManagerTest, RefusedConsentSendsNothingAndIsNotAskedAgain) {
    AlertAnswerer answerer("Cancel");
    auto manager = start(environment());
    manager->reporter()->captureMessage(CrashLevel::Error, "Private trouble");
    manager->reporter()->captureMessage(CrashLevel::Error, "Private trouble");
    ASSERT_TRUE(manager->reporter()->waitUntilIdle(5000));
    fixtures::pumpEventsUntil([] { return false; }, 200);
    EXPECT_TRUE(server.requests().isEmpty());
    // The second message has the same text; the refusal counts for it too, so just one alert was
    // seen.
    EXPECT_EQ(answerer.seen().size(), 1);
    EXPECT_TRUE(log.contains("Will NOT send bug report with eventId="));
    EXPECT_TRUE(QDir(storeDirectory()).entryList({"*.event.json"}, QDir::Files).isEmpty());
}

TEST_F(VyrManagerTest, BetaBuildSendsWithoutAsking) {
    // Pressing Cancel would stop the event, so its arrival shows by itself that no alert was in
    // the way.
    AlertAnswerer answerer("Cancel");
    auto manager = start(environment("2.0b3"));
    EXPECT_TRUE(manager->reporter()->options().enableAutoSessionTracking);
    manager->reporter()->captureMessage(CrashLevel::Error, "Beta trouble");
    ASSERT_TRUE(server.waitForRequests(2));
    ASSERT_TRUE(manager->reporter()->waitUntilIdle(5000));
    EXPECT_TRUE(answerer.seen().isEmpty());
    QStringList types;
    QString message;
    // Session and event can come in either order, so the envelopes are told apart by type.
    for (const auto& r : server.requests()) {
        const auto envelope = SentryEnvelope::parse(r.body);
        types << envelope.type();
        if (envelope.type() == "event") message = envelope.item["message"]["formatted"].toString();
    }
    EXPECT_TRUE(types.contains("session"));  // runs are tracked in beta builds
    EXPECT_EQ(message, "Beta trouble");
}

TEST_F(VyrManagerTest, LongProblemIsShownCutTo255Characters) {
    AlertAnswerer answerer("Cancel");
    auto manager = start(environment());
    QString problem;
    // Each piece has 11 characters, as the number is padded to two digits, so 30 pieces give 330.
    for (int i = 0; i < 30; ++i) problem += QStringLiteral("problem %1 ").arg(i, 2, 10, QChar('0'));
    ASSERT_EQ(problem.size(), 330);
    manager->reporter()->captureMessage(CrashLevel::Error, problem.left(300));
    ASSERT_TRUE(manager->reporter()->waitUntilIdle(5000));
    ASSERT_EQ(answerer.seen().size(), 1);
    const auto seen = answerer.seen().at(0);
    // 300 characters go in and 255 are shown: 23 whole pieces, which are 253 characters, and the
    // "pr" of the next one.
    EXPECT_EQ(seen.text, problem.left(255));
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    EXPECT_TRUE(seen.informativeText.startsWith("By sending these error details"));
}

TEST_F(VyrManagerTest, WithoutSupportActionsTheAlertHasTwoButtons) {
    AlertAnswerer answerer("Cancel");
    auto manager = start(environment());
    manager->reporter()->captureMessage(CrashLevel::Error, "No delegate");
    ASSERT_TRUE(manager->reporter()->waitUntilIdle(5000));
    ASSERT_EQ(answerer.seen().size(), 1);
    // No delegate was set, so there is nothing to open a form with, and "Send and Support" is left
    // out.
    EXPECT_EQ(answerer.seen().at(0).buttons, (QStringList{"Send", "Cancel"}));
}

TEST_F(VyrManagerTest, SendAndSupportSendsAndOpensTheFormAfterTheAlert) {
    AlertAnswerer answerer("Send and Support");
    // Declared before the manager, which is given a pointer to it, so it is destroyed later.
    SupportActions delegate;
    auto manager = start(environment());
    manager->setApplicationDelegate(&delegate);
    manager->reporter()->captureMessage(CrashLevel::Error, "With delegate");
    ASSERT_TRUE(server.waitForRequests(1));
    // The slot runs from the event loop once the alert is closed, so the request alone does not
    // show that the call has been made.
    ASSERT_TRUE(fixtures::pumpEventsUntil([&] { return delegate.afterCrash == 1; }));
    ASSERT_EQ(answerer.seen().size(), 1);
    EXPECT_EQ(answerer.seen().at(0).buttons, (QStringList{"Send", "Send and Support", "Cancel"}));
    EXPECT_FALSE(delegate.alertWasOpen);
    EXPECT_EQ(delegate.plain, 0);
}

TEST_F(VyrManagerTest, InfoLinesAreBreadcrumbsErrorLinesAlsoEventsDebugLinesNeither) {
    auto manager = start(environment("1.0b1"));
    auto reporter = manager->reporter();
    // The start has logged its banner already, so the count is taken as a base and not assumed to
    // be zero.
    const auto before = reporter->breadcrumbs().size();
    VYR_LOG_DEBUG("a debug line");
    EXPECT_EQ(reporter->breadcrumbs().size(), before);
    VYR_LOG_INFO("an info line");
    VYR_LOG_ERROR("an error line");
    const auto crumbs = reporter->breadcrumbs();
    ASSERT_EQ(crumbs.size(), before + 2);
    EXPECT_EQ(crumbs.back().level, CrashLevel::Error);
    EXPECT_EQ(crumbs.back().category, "log");
    EXPECT_EQ(crumbs.back().data.value("message").toString(), "an error line");
    EXPECT_TRUE(crumbs.back().data.value("file").toString().startsWith("<"));
    EXPECT_TRUE(crumbs.back().data.value("file").toString().contains("VyrManagerTest.cpp:"));
    EXPECT_EQ(crumbs[crumbs.size() - 2].level, CrashLevel::Info);

    ASSERT_TRUE(server.waitForRequests(2));  // the session and the error event
    ASSERT_TRUE(reporter->waitUntilIdle(5000));
    QStringList messages;
    for (const auto& r : server.requests()) messages << messageOf(r);
    EXPECT_TRUE(messages.contains("an error line"));
    EXPECT_FALSE(messages.contains("an info line"));
}

TEST_F(VyrManagerTest, CrashOfAChildIsReportedAtTheNextStart) {
    QProcess helper;
    // The child writes its report into the directory that the manager's environment also uses;
    // this is the link between the two runs.
    helper.start(QStringLiteral(QUILLO_CRASH_HELPER), {"segv", storeDirectory()});
    ASSERT_TRUE(helper.waitForFinished(20000));
    ASSERT_EQ(helper.exitStatus(), QProcess::CrashExit);
    ASSERT_EQ(helper.exitCode(), SIGSEGV);

    AlertAnswerer answerer("Send");
    auto manager = start(environment());
    EXPECT_TRUE(manager->didCrashLastTime());
    EXPECT_EQ(log.count("Did crash last time"), 1);
    ASSERT_TRUE(server.waitForRequests(1, 20000));
    ASSERT_EQ(answerer.seen().size(), 1);
    EXPECT_EQ(answerer.seen().at(0).text, "Quillo crashed in the previous run");
    const QJsonObject event = SentryEnvelope::parse(server.requests().at(0).body).item;
    EXPECT_EQ(event["exception"]["values"][0]["type"].toString(), "SIGSEGV");
    // The child was given only a directory; the user's id is that of the manager that sends the
    // report.
    EXPECT_EQ(event["user"]["id"].toString(), manager->userID());
}

TEST_F(VyrManagerTest, SupportMetadata) {
    auto manager = start(environment());
    QVariantMap info{{"Kept", "yes"}};
    manager->enrichRepliesInfo(info);
    EXPECT_EQ(info.value("Kept"), "yes");
    EXPECT_EQ(info.value("App User UID").toString(), manager->userID());
    EXPECT_EQ(info.value("App Sentry User URL").toString(),
              QString::fromLatin1(projectPage) + "&query=user%3Aid%3A" + manager->userID());
    EXPECT_EQ(info.value("Hardware Memory").toString(),
              QString::number(manager->systemPhysicalMemoryInGB()) + " GB");
    EXPECT_EQ(info.value("XX Running Apps").toString(), "org.gnome.Nautilus\norg.kde.dolphin");

    // This manager is never configured, so it has no project page and leaves out the entry for it;
    // the user's id, the memory and the running applications remain, which makes 3.
    TestManager withoutPage(environment());
    QVariantMap plain;
    withoutPage.enrichRepliesInfo(plain);
    EXPECT_FALSE(plain.contains("App Sentry User URL"));
    EXPECT_EQ(plain.size(), 3);
}

struct RunningCase {
    QStringList ids;
    const char* text;
};

void PrintTo(const RunningCase& c, std::ostream* os) {
    *os << c.ids.join(',').toStdString();
}

class RunningApplicationsTest : public ::testing::TestWithParam<RunningCase> {};

TEST_P(RunningApplicationsTest, EachOnceSortedWithoutTheDesktopsOwn) {
    EXPECT_EQ(VyrRunningApplications::format(GetParam().ids).toStdString(), GetParam().text);
}

// Names under org.freedesktop, the bus's own numbered names such as :1.42 and empty ones are
// dropped. Equal names count once, but Org.A.app and org.a.App differ in case and both stay, so
// the last row goes from five names to three lines.
INSTANTIATE_TEST_SUITE_P(
    Table, RunningApplicationsTest,
    ::testing::Values(RunningCase{{}, ""},
                      RunningCase{{"org.freedesktop.DBus", "org.freedesktop.portal.Desktop"}, ""},
                      RunningCase{{"org.kde.kate", "org.kde.kate"}, "org.kde.kate"},
                      RunningCase{{"org.b.App", ":1.42", "Org.A.app", "org.a.App", ""},
                                  "Org.A.app\norg.a.App\norg.b.App"}));

TEST_F(VyrManagerTest, IssueLinksCarryTheirLabelsAndTheVersionInfo) {
    TestManager manager(environment());
    const QUrl bug = manager.urlBugReport();
    EXPECT_EQ(bug.host(), "issues.example.com");
    EXPECT_EQ(bug.path(), "/vestrand/morvale/issues/new");  // no repository set
    manager.setGithubName("quillo");
    const QUrl named = manager.urlBugReport();
    EXPECT_EQ(named.path(), "/vestrand/quillo/issues/new");
    const QUrlQuery query(named);
    EXPECT_EQ(query.queryItemValue("labels"), "linux,bug_report");
    const QString body = query.queryItemValue("body", QUrl::FullyDecoded);
    EXPECT_TRUE(body.startsWith("Please describe how the error can be reproduced:\n\n\n"));
    // The empty lines are for the person's text, and the last line identifies release and user.
    EXPECT_TRUE(body.endsWith("\ncom.quillo.Quillo@1.0+7 " + manager.userID())) << body.toStdString();

    const QUrlQuery feature(manager.urlFeatureRequest());
    EXPECT_EQ(feature.queryItemValue("labels"), "linux,feature_request");
    EXPECT_TRUE(feature.queryItemValue("body", QUrl::FullyDecoded)
                    .startsWith("Please explain your idea to make the app better:"));
}

}  // namespace

#include "VyrManagerTest.moc"
