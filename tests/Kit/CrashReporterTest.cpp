/*
 * Exercises crash reporting from parsing the service address to delivering an event over HTTP to a
 * local server. Reporters started within a test share one temporary store, which is how a later
 * start finds what an earlier one, or a crashed child process, left behind. Most tests capture or
 * provoke a problem, wait for the request and then for the reporter to be idle, and finally look
 * at both the envelope and the store. The order matters: a request can arrive before the reporter
 * has handled the answer and tidied its files.
 */
#include "Kit/Crash/CrashDsn.h"
#include "Kit/Crash/CrashReporter.h"
#include "Kit/Crash/CrashSignalHandler.h"

#include "support/HttpTestServer.h"
#include "support/PumpEvents.h"
#include "support/SentryEnvelope.h"

#include <QDir>
#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>

using fixtures::HttpTestServer;
using fixtures::SentryEnvelope;

namespace {

struct DsnCase {
    const char* dsn;
    const char* envelope;  // nullptr: refused
};

// GoogleTest finds this overload by the argument's type and prints the address in its messages;
// without it the parameter would show as raw bytes.
void PrintTo(const DsnCase& c, std::ostream* os) {
    *os << '"' << c.dsn << '"';
}

class CrashDsnTest : public ::testing::TestWithParam<DsnCase> {};

// One table serves accepted and refused addresses: a null envelope expects parse() to give no
// value, and the early return keeps the empty optional from being dereferenced.
TEST_P(CrashDsnTest, EnvelopeEndpoint) {
    const auto dsn = CrashDsn::parse(QString::fromUtf8(GetParam().dsn));
    if (!GetParam().envelope) {
        EXPECT_FALSE(dsn.has_value());
        return;
    }
    ASSERT_TRUE(dsn.has_value());
    EXPECT_EQ(dsn->envelopeUrl().toString().toStdString(), GetParam().envelope);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CrashDsnTest,
    ::testing::Values(
        DsnCase{"https://0123456789abcdef0123456789abcdef@o1.ingest.example.com/4501",
                "https://o1.ingest.example.com/api/4501/envelope/"},
        DsnCase{"https://key@crash.example.com:8443/prefix/7", "https://crash.example.com:8443/prefix/api/7/envelope/"},
        DsnCase{"http://key@127.0.0.1:5000/42", "http://127.0.0.1:5000/api/42/envelope/"},
        DsnCase{"http://key@localhost/42", "http://localhost/api/42/envelope/"},
        // Reports travel in the clear to this machine only.
        DsnCase{"http://key@crash.example.com/42", nullptr},
        DsnCase{"https://crash.example.com/42", nullptr},  // no key
        DsnCase{"https://key@crash.example.com/", nullptr},  // no project
        DsnCase{"", nullptr}, DsnCase{"not an address", nullptr}));

TEST(CrashDsn, AuthHeaderNamesKeyAndProtocol) {
    const auto dsn = CrashDsn::parse(QStringLiteral("https://abc123@crash.example.com/9"));
    ASSERT_TRUE(dsn);
    EXPECT_EQ(dsn->authHeader(QStringLiteral("quillo.crash/1")),
              QByteArray("Sentry sentry_version=7, sentry_client=quillo.crash/1, sentry_key=abc123"));
}

// The server and the store outlive each reporter of a test. Closing one reporter and starting
// another on the same store therefore plays the part of a program restart.
class CrashReporterTest : public ::testing::Test {
protected:
    CrashReporterTest() { answer(200); }
    // Setting the route again changes the answer, which the status tests do before they start a
    // reporter. The path belongs to project 42, the one dsnOf() names.
    void answer(int status) {
        server.route("/api/42/envelope/", HttpTestServer::Route{status, "application/json", "{}"});
    }
    // Every reporter is also kept in started, so that TearDown() closes it even if the test has
    // dropped its own pointer or ended early.
    std::shared_ptr<CrashReporter> start(const QString& dsn,
                                         CrashReporter::BeforeSend filter = {}) {
        CrashReporter::Options options;
        options.dsn = dsn;
        options.release = QStringLiteral("com.quillo.Quillo@1.0+7");
        options.environment = QStringLiteral("linux");
        options.storeDirectory = store.path();
        // The test process keeps its own signal handling; real crashes happen in the helper
        // process instead.
        options.installSignalHandlers = false;
        options.sendTimeoutMs = 3000;
        options.beforeSend = std::move(filter);
        auto reporter = CrashReporter::start(std::move(options));
        reporter->setUser(QStringLiteral("user42"));
        started.push_back(reporter);
        return reporter;
    }
    QString dsnOf(const HttpTestServer& s) const {
        return QStringLiteral("http://publickey@127.0.0.1:%1/42").arg(s.port());
    }
    // Only queued events count here. Records of a crash end in .crash and are looked for
    // separately.
    QStringList storedEvents() const {
        return QDir(store.path()).entryList({"*.event.json"}, QDir::Files);
    }
    // Closing happens here, while the server and the store still exist. Reporters that a test has
    // closed itself are closed a second time, so close() has to bear repetition.
    void TearDown() override {
        for (auto& r : started) r->close(5000);
    }

    QTemporaryDir store;
    HttpTestServer server;
    std::vector<std::shared_ptr<CrashReporter>> started;
};

TEST_F(CrashReporterTest, EventReachesTheEnvelopeEndpointWithItsScope) {
    auto reporter = start(dsnOf(server));
    for (int i = 0; i < 150; ++i)
        reporter->addBreadcrumb(CrashLevel::Info, "log", {{"message", QString::number(i)}});
    const QString id = reporter->captureMessage(CrashLevel::Error, "Something broke");
    ASSERT_TRUE(server.waitForRequests(1));
    // The request's arrival does not yet mean that its answer was processed; the check for an
    // empty store at the end needs the reporter to be idle.
    ASSERT_TRUE(reporter->waitUntilIdle(5000));

    const auto request = server.requests().at(0);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/api/42/envelope/");
    EXPECT_TRUE(request.headers.value("x-sentry-auth").contains("sentry_key=publickey"));
    EXPECT_TRUE(request.headers.value("x-sentry-auth").contains("sentry_version=7"));
    const auto envelope = SentryEnvelope::parse(request.body);
    EXPECT_EQ(envelope.header.value("event_id").toString(), id);
    EXPECT_EQ(envelope.type(), "event");
    // The item's header states its length in bytes, and a reader of the envelope relies on it to
    // find the item's end.
    EXPECT_EQ(envelope.declaredLength, envelope.itemLength);

    const QJsonObject event = envelope.item;
    EXPECT_EQ(event.value("event_id").toString(), id);
    EXPECT_EQ(event.value("level").toString(), "error");
    EXPECT_EQ(event["message"]["formatted"].toString(), "Something broke");
    EXPECT_EQ(event.value("release").toString(), "com.quillo.Quillo@1.0+7");
    EXPECT_EQ(event.value("environment").toString(), "linux");
    EXPECT_EQ(event["user"]["id"].toString(), "user42");
    EXPECT_FALSE(event["contexts"]["os"]["kernel_version"].toString().isEmpty());
    EXPECT_FALSE(event["contexts"]["device"]["arch"].toString().isEmpty());
    // The last 100 breadcrumbs, oldest first.
    const QJsonArray crumbs = event["breadcrumbs"]["values"].toArray();
    ASSERT_EQ(crumbs.size(), 100);
    // Of the messages 0 to 149 the oldest 50 are dropped, so the hundred that stay run from 50 to
    // 149.
    EXPECT_EQ(crumbs.first()["data"]["message"].toString(), "50");
    EXPECT_EQ(crumbs.last()["data"]["message"].toString(), "149");
    EXPECT_TRUE(storedEvents().isEmpty());
}

TEST_F(CrashReporterTest, DroppedEventNeverLeavesTheMachine) {
    // The counter is atomic so that the filter may run on another thread than the test's.
    std::atomic<int> asked{0};
    auto reporter = start(dsnOf(server), [&](CrashEvent) -> std::optional<CrashEvent> {
        ++asked;
        return std::nullopt;
    });
    reporter->captureMessage(CrashLevel::Error, "private problem");
    ASSERT_TRUE(reporter->waitUntilIdle(5000));
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_TRUE(storedEvents().isEmpty());
}

TEST_F(CrashReporterTest, UnreachableServiceKeepsTheEventForTheNextStartOnly) {
    // Nothing listens on this port, so the connection fails and no HTTP status comes back. That
    // case must keep the event, as a 503 does.
    auto first = start(QStringLiteral("http://publickey@127.0.0.1:%1/42").arg(HttpTestServer::closedPort()));
    const QString id = first->captureMessage(CrashLevel::Error, "offline problem");
    ASSERT_TRUE(first->waitUntilIdle(8000));
    // The first reporter lets go of the store before the second starts on it, as with two runs of
    // a program.
    first->close(1000);
    ASSERT_EQ(storedEvents(), QStringList{id + ".event.json"});

    // The next start sends it, without asking again: the filter kept it before.
    std::atomic<int> asked{0};
    auto second = start(dsnOf(server), [&](CrashEvent e) -> std::optional<CrashEvent> {
        ++asked;
        return e;
    });
    ASSERT_TRUE(server.waitForRequests(1));
    ASSERT_TRUE(second->waitUntilIdle(5000));
    second->close(1000);
    EXPECT_EQ(asked, 0);
    const QJsonObject sent = SentryEnvelope::parse(server.requests().at(0).body).item;
    EXPECT_EQ(sent["message"]["formatted"].toString(), "offline problem");
    EXPECT_TRUE(storedEvents().isEmpty());

    auto third = start(dsnOf(server));
    ASSERT_TRUE(third->waitUntilIdle(5000));
    // The condition is never true, so events are pumped for the full 200 ms, giving an unwanted
    // second request time to arrive.
    fixtures::pumpEventsUntil([] { return false; }, 200);
    // The server's list spans the whole test: the one request is the second reporter's, and the
    // third has added none.
    EXPECT_EQ(server.requests().size(), 1);  // never sent twice
}

// An answer from the service and whether the event must still be in the store after it.
struct StatusCase {
    int status;
    bool kept;
};

void PrintTo(const StatusCase& c, std::ostream* os) {
    *os << "HTTP " << c.status;
}

// The fixture already derives from testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class CrashReporterStatusTest : public CrashReporterTest,
                                public ::testing::WithParamInterface<StatusCase> {};

TEST_P(CrashReporterStatusTest, RefusedEventsGoAndUnavailableOnesStay) {
    answer(GetParam().status);
    auto reporter = start(dsnOf(server));
    reporter->captureMessage(CrashLevel::Error, "problem");
    ASSERT_TRUE(server.waitForRequests(1));
    ASSERT_TRUE(reporter->waitUntilIdle(5000));
    EXPECT_EQ(storedEvents().size(), GetParam().kept ? 1 : 0);
}

// A 400 is final, since the same event would be refused again, so it is removed just like a
// delivered one. With 429 and 503 the service may accept it later, and it stays for another start.
INSTANTIATE_TEST_SUITE_P(Table, CrashReporterStatusTest,
                         ::testing::Values(StatusCase{200, false}, StatusCase{400, false},
                                           StatusCase{429, true}, StatusCase{503, true}));

// An empty address still yields a reporter that can be called: start() sets a user on it,
// capturing returns an empty id, and waiting ends without anything to send.
TEST_F(CrashReporterTest, WithoutClientAddressNothingIsCaptured) {
    auto reporter = start(QString());
    EXPECT_FALSE(reporter->isEnabled());
    EXPECT_TRUE(reporter->captureMessage(CrashLevel::Error, "problem").isEmpty());
    EXPECT_TRUE(reporter->waitUntilIdle(1000));
    EXPECT_TRUE(storedEvents().isEmpty());
}

// A child process dies; the next start finds its report and sends it through the filter.
class CrashOfChildTest : public CrashReporterTest {
protected:
    // The helper writes to the store that start() opens later, which is what links the dead
    // process to the next reporter.
    int runHelper(const QString& mode) {
        QProcess helper;
        helper.start(QStringLiteral(QUILLO_CRASH_HELPER), {mode, store.path()});
        EXPECT_TRUE(helper.waitForFinished(20000));
        EXPECT_EQ(helper.exitStatus(), QProcess::CrashExit);
        return helper.exitCode();  // the signal for a crash exit
    }
    // The checks are EXPECT and not ASSERT because a function that returns a value cannot use
    // ASSERT. Hence the look at the request list before at(0): without a request the caller gets
    // an empty object and its own checks fail.
    QJsonObject sendPreviousCrash(CrashReporter::BeforeSend filter) {
        auto reporter = start(dsnOf(server), std::move(filter));
        EXPECT_TRUE(reporter->crashedLastRun());
        EXPECT_TRUE(server.waitForRequests(1, 20000));
        EXPECT_TRUE(reporter->waitUntilIdle(5000));
        EXPECT_TRUE(QDir(store.path()).entryList({"*.crash"}, QDir::Files).isEmpty());
        EXPECT_TRUE(storedEvents().isEmpty());
        return server.requests().isEmpty()
                   ? QJsonObject()
                   : SentryEnvelope::parse(server.requests().at(0).body).item;
    }
    // The names keep the order of the report, and a frame without a name gives an empty string, so
    // an index found here also fits the frames array.
    static QStringList functions(const QJsonObject& event) {
        QStringList names;
        for (const QJsonValue frame : event["exception"]["values"][0]["stacktrace"]["frames"].toArray())
            names << frame["function"].toString();
        return names;
    }
};

TEST_F(CrashOfChildTest, SegmentationFaultIsReportedWithItsStackAtTheNextStart) {
    EXPECT_EQ(runHelper("segv"), SIGSEGV);
    ASSERT_EQ(QDir(store.path()).entryList({"*.crash"}, QDir::Files).size(), 1);

    // A copy of what the filter was given, to be compared with what was sent. It is read after
    // sendPreviousCrash() has waited for the reporter to be idle.
    std::optional<CrashEvent> filtered;
    const QJsonObject event = sendPreviousCrash([&](CrashEvent e) -> std::optional<CrashEvent> {
        filtered = e;
        return e;
    });
    ASSERT_TRUE(filtered);
    EXPECT_TRUE(filtered->message.isEmpty());  // the filter names the problem itself
    EXPECT_EQ(event.value("level").toString(), "fatal");
    EXPECT_EQ(event.value("release").toString(), "com.quillo.Quillo@9.9+1");  // of the crashed run
    EXPECT_EQ(event["user"]["id"].toString(), "user42");
    const QJsonObject exception = event["exception"]["values"][0].toObject();
    EXPECT_EQ(exception["type"].toString(), "SIGSEGV");
    // The default of true makes a missing field fail the test as well, not just a wrong one.
    EXPECT_FALSE(exception["mechanism"]["handled"].toBool(true));
    const QStringList names = functions(event);
    // Outermost first: main calls the function that raised the signal.
    const auto fault = names.indexOf(QStringLiteral("crashHelperFault()"));
    const auto caller = names.indexOf(QStringLiteral("main"));
    // This one must stop the test, because indexOf() gives -1 for a missing name and fault is used
    // as an index below.
    ASSERT_GE(fault, 0) << names.join(", ").toStdString();
    EXPECT_GE(caller, 0);
    EXPECT_LT(caller, fault);
    const QJsonArray frames = event["exception"]["values"][0]["stacktrace"]["frames"].toArray();
    EXPECT_TRUE(frames[int(fault)]["filename"].toString().endsWith("CrashHelper.cpp"));
    EXPECT_GT(frames[int(fault)]["lineno"].toInt(), 0);
}

TEST_F(CrashOfChildTest, UncaughtExceptionNamesItselfInTheReport) {
    // An exception that nobody catches ends in std::terminate, which by default aborts; hence
    // SIGABRT, with the exception's type and text expected in the value.
    EXPECT_EQ(runHelper("throw"), SIGABRT);
    // The empty filter means that no question is asked, and the report goes out as it is.
    const QJsonObject event = sendPreviousCrash({});
    const QJsonObject exception = event["exception"]["values"][0].toObject();
    EXPECT_EQ(exception["type"].toString(), "SIGABRT");
    EXPECT_TRUE(exception["value"].toString().contains("std::runtime_error: helper gave up"))
        << exception["value"].toString().toStdString();
    EXPECT_TRUE(functions(event).contains(QStringLiteral("crashHelperThrow()")));
}

// A refusal must also remove the crash record. The first reporter is closed before the next start,
// which then has to see no crash at all.
TEST_F(CrashOfChildTest, RefusedCrashReportIsNotOfferedAgain) {
    runHelper("segv");
    auto reporter = start(dsnOf(server), [](CrashEvent) -> std::optional<CrashEvent> { return std::nullopt; });
    ASSERT_TRUE(reporter->waitUntilIdle(5000));
    reporter->close(1000);
    EXPECT_TRUE(server.requests().isEmpty());
    auto next = start(dsnOf(server));
    EXPECT_FALSE(next->crashedLastRun());
}

}  // namespace
