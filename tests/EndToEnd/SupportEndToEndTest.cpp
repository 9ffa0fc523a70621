// End to end on a desktop of the test's own: the application's crash reporting and support
// form, as the start-up sets them up, driven with real keyboard input.
#include "support/EndToEndTest.h"
#include "support/HttpTestServer.h"
#include "support/SentryEnvelope.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

using fixtures::HttpTestServer;

namespace {

// One server takes both crash envelopes and support messages, so a test tells them apart by what
// it asked for and not by the address. The shell process is a member so that TearDown can stop it
// even when an assertion ended the test early.
class SupportEndToEndTest : public fixtures::EndToEndTest {
protected:
    SupportEndToEndTest() : EndToEndTest("support") {}
    // The base class may skip the test or fail in its own SetUp, and a return from there does not
    // end this function, hence the check before going on. Both routes answer 200 with an empty
    // JSON object.
    void SetUp() override {
        EndToEndTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        const HttpTestServer::Route taken{200, "application/json", "{}"};
        server.route("/api/42/envelope/", taken);
        server.route("/v1/messages", taken);
    }
    void TearDown() override {
        stop(shell);
        EndToEndTest::TearDown();
    }
    // An empty dsn starts the shell without a crash service, as the form test does. A failed
    // assertion here returns from this function alone; the caller goes on and stops at its next
    // activate().
    void startShell(const QString& dsn, const QStringList& link = {}) {
        ASSERT_TRUE(startProgram(shell, QStringLiteral(QUILLO_CRASH_HELPER),
                                 QStringList{"shell", dsn, server.baseUrl()} + link,
                                 environment()));
    }
    // Raises and focuses the window, so that typed keys reach it.
    bool activate(const QString& title) {
        const QString id = session->waitForWindow(title);
        if (id.isEmpty()) return false;
        session->xdotool({"windowactivate", "--sync", id});
        session->xdotool({"windowfocus", "--sync", id});
        QThread::msleep(200);
        return true;
    }
    // The crash helper is handed this path, while the shell gets no path and must arrive at the
    // same folder through environment(). If the two differ, the crash is never found.
    QString storeDirectory() const { return home.path() + "/state/Quillo/CrashReports"; }

    HttpTestServer server;
    QProcess shell;
};

TEST_F(SupportEndToEndTest, SupportLinkFormIsWrittenAndSent) {
    startShell(QString(), {"quillo://support?threadId=42"});
    // The typed text begins with a space because it is appended directly to the preset sentence,
    // which ends in a full stop.
    ASSERT_TRUE(activate("^Quillo Support$"));
    // The preset text stands in the message; the cursor waits after it.
    session->xdotool({"type", "--delay", "20", " The scanned page came out blank."});
    // Tab leaves the message field for the e-mail field; the two values checked below prove that
    // the keys landed in the right ones.
    session->xdotool({"key", "Tab"});
    session->xdotool({"type", "--delay", "20", "person@example.org"});
    EXPECT_TRUE(session->screenshot(screenshotPath("form-written")));
    session->xdotool({"key", "Return"});  // Send, the form's default button

    ASSERT_TRUE(server.waitForRequests(1, 15000));
    const QJsonObject json = QJsonDocument::fromJson(server.requests().at(0).body).object();
    EXPECT_EQ(json["body"].toString(),
              "Attached you will find the requested information. The scanned page came out blank.");
    EXPECT_EQ(json["email"].toString(), "person@example.org");
    EXPECT_EQ(json["threadId"].toString(), "42");
    QStringList names;
    for (const QJsonValue file : json["attachments"].toArray()) names << file["fileName"].toString();
    EXPECT_TRUE(names.contains("Preferences.plist"));
    EXPECT_TRUE(names.contains("app.log"));

    // The confirmation, closed with the keyboard; then the program has nothing left open.
    ASSERT_TRUE(activate("^Quillo$"));
    EXPECT_TRUE(session->screenshot(screenshotPath("form-confirmation")));
    session->xdotool({"key", "Return"});
    // Nothing asks the shell to quit: closing the confirmation has to end it, and a window left
    // open would make this wait run out.
    ASSERT_TRUE(shell.waitForFinished(20000));
    EXPECT_EQ(shell.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(shell.exitCode(), 0);
}

TEST_F(SupportEndToEndTest, CrashIsReportedWithConsentAtTheNextStart) {
    QProcess crash;
    crash.setProcessEnvironment(environment());
    crash.start(QStringLiteral(QUILLO_CRASH_HELPER), {"segv", storeDirectory()});
    ASSERT_TRUE(crash.waitForFinished(20000));
    ASSERT_EQ(crash.exitCode(), SIGSEGV);

    // The project number 42 in the address leads to /api/42/envelope/, the route that SetUp()
    // answers.
    startShell(QStringLiteral("http://publickey@127.0.0.1:%1/42").arg(server.port()));
    ASSERT_TRUE(activate("^Quillo$"));
    EXPECT_TRUE(session->screenshot(screenshotPath("crash-consent-alert")));
    EXPECT_TRUE(server.requests().isEmpty());  // nothing before the answer
    session->xdotool({"key", "Return"});       // "Send", the default button

    ASSERT_TRUE(server.waitForRequests(1, 15000));
    const QJsonObject event =
        fixtures::SentryEnvelope::parse(server.requests().at(0).body).item;
    EXPECT_EQ(event["exception"]["values"][0]["type"].toString(), "SIGSEGV");
    ASSERT_TRUE(shell.waitForFinished(20000));
    EXPECT_EQ(shell.exitCode(), 0);
    // Once the report is sent no file may remain, neither the crash record nor a queued event, or
    // the next start would take it up again.
    EXPECT_TRUE(QDir(storeDirectory()).entryList(QDir::Files).isEmpty());
}

}  // namespace
