/*
 * Lets a child process throw from an event handler and then compares what it leaves: its output
 * and exit code, the one event sent to the local server and the lines in its log file.
 */
#include "support/HttpTestServer.h"
#include "support/SentryEnvelope.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The application class is tried in a process of its own: a test process has its application
// object already.
TEST(VyrApplication, ExceptionInAnEventHandlerIsLoggedReportedAndTheApplicationGoesOn) {
    fixtures::HttpTestServer server;
    // The path follows from the DSN: project 42 sends to /api/42/envelope/.
    server.route("/api/42/envelope/", {200, "application/json", "{}"});
    QTemporaryDir dir;
    QProcess helper;
    helper.start(QStringLiteral(QUILLO_CRASH_HELPER),
                 {"event-exception", QStringLiteral("http://key@127.0.0.1:%1/42").arg(server.port()),
                  dir.path() + "/store", dir.path() + "/log"});
    ASSERT_TRUE(helper.waitForFinished(20000));
    EXPECT_EQ(helper.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(helper.exitCode(), 0);
    EXPECT_TRUE(helper.readAllStandardOutput().contains("still running"));

    // The child has ended, so the number is final: one exception gives one event.
    ASSERT_EQ(server.requests().size(), 1);
    const QJsonObject event = fixtures::SentryEnvelope::parse(server.requests().at(0).body).item;
    const QJsonObject exception = event["exception"]["values"][0].toObject();
    EXPECT_EQ(exception["type"].toString(), "std::runtime_error");
    EXPECT_EQ(exception["value"].toString(), "thrown in a slot");

    QFile log(dir.path() + "/log/app.log");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray lines = log.readAll();
    EXPECT_TRUE(lines.contains("[warning]"));
    // The log joins the same type and text that the event holds in separate fields.
    EXPECT_TRUE(lines.contains("Uncatched exception: std::runtime_error: thrown in a slot"));
}

}  // namespace
