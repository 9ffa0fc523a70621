// End to end on a desktop of the test's own: the application's crash reporting and support
// form, as the start-up sets them up, driven with real keyboard input.
#include "support/DesktopSession.h"
#include "support/HttpTestServer.h"
#include "support/SentryEnvelope.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

using fixtures::DesktopSession;
using fixtures::HttpTestServer;

namespace {

class SupportEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without a desktop the test body is not run, but TearDown() still is; it then finds the
        // shell not running and does nothing.
        if (!desktop.isValid()) GTEST_SKIP() << desktop.why().toStdString();
        env = desktop.environment();
        // The child processes get this environment, so settings and crash reports land in the
        // temporary home. The shell is not told the store's path; it has to arrive at
        // storeDirectory() through XDG_STATE_HOME.
        env.insert("XDG_CONFIG_HOME", home.path() + "/config");
        env.insert("XDG_STATE_HOME", home.path() + "/state");
    }
    void TearDown() override {
        // A test that stops at a failed ASSERT can leave the shell waiting at an open window, so
        // it is killed before the members are destroyed.
        if (shell.state() != QProcess::NotRunning) {
            shell.kill();
            shell.waitForFinished(5000);
        }
    }
    void startShell(const QString& dsn, const QStringList& link = {}) {
        shell.setProcessEnvironment(env);
        shell.start(QStringLiteral(QUILLO_CRASH_HELPER),
                    QStringList{"shell", dsn, server.baseUrl()} + link);
        ASSERT_TRUE(shell.waitForStarted(10000));
    }
    QString storeDirectory() const { return home.path() + "/state/Quillo/CrashReports"; }

    // Destroyed in reverse order: the shell goes before the server it talks to and the desktop it
    // draws on.
    DesktopSession desktop;
    HttpTestServer server;
    QTemporaryDir home;
    QProcessEnvironment env;
    QProcess shell;
};

TEST_F(SupportEndToEndTest, SupportLinkFormIsWrittenAndSent) {
    startShell(QString(), {"quillo://support?threadId=42"});
    // The pattern is anchored because the confirmation's title, Quillo, is also part of the
    // form's, Quillo Support.
    ASSERT_FALSE(desktop.activateWindow("^Quillo Support$").isEmpty());
    // The preset text stands in the message; the cursor waits after it.
    desktop.xdotool({"type", "--delay", "20", " The scanned page came out blank."});
    desktop.xdotool({"key", "Tab"});
    desktop.xdotool({"type", "--delay", "20", "person@example.org"});
    desktop.screenshot("support-form-written");
    desktop.xdotool({"key", "Return"});  // Send, the form's default button

    ASSERT_TRUE(server.waitForRequests(1, 15000));
    const QJsonObject json = QJsonDocument::fromJson(server.requests().at(0).body).object();
    // The typed text begins with a blank, which separates it from the preset sentence.
    EXPECT_EQ(json["body"].toString(),
              "Attached you will find the requested information. The scanned page came out blank.");
    EXPECT_EQ(json["email"].toString(), "person@example.org");
    EXPECT_EQ(json["threadId"].toString(), "42");
    QStringList names;
    for (const QJsonValue file : json["attachments"].toArray()) names << file["fileName"].toString();
    EXPECT_TRUE(names.contains("Preferences.plist"));
    EXPECT_TRUE(names.contains("app.log"));

    // The confirmation, closed with the keyboard; then the program has nothing left open.
    ASSERT_FALSE(desktop.activateWindow("^Quillo$").isEmpty());
    desktop.screenshot("support-form-confirmation");
    desktop.xdotool({"key", "Return"});
    ASSERT_TRUE(shell.waitForFinished(20000));
    EXPECT_EQ(shell.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(shell.exitCode(), 0);
}

TEST_F(SupportEndToEndTest, CrashIsReportedWithConsentAtTheNextStart) {
    QProcess crash;
    crash.setProcessEnvironment(env);
    crash.start(QStringLiteral(QUILLO_CRASH_HELPER), {"segv", storeDirectory()});
    ASSERT_TRUE(crash.waitForFinished(20000));
    // On Unix, QProcess gives the signal number as the exit code of a child killed by a signal, so
    // this shows that the helper died of the fault before the shell starts.
    ASSERT_EQ(crash.exitCode(), SIGSEGV);

    startShell(QStringLiteral("http://publickey@127.0.0.1:%1/42").arg(server.port()));
    ASSERT_FALSE(desktop.activateWindow("^Quillo$").isEmpty());
    desktop.screenshot("crash-consent-alert");
    EXPECT_TRUE(server.requests().isEmpty());  // nothing before the answer
    desktop.xdotool({"key", "Return"});       // "Send", the default button

    ASSERT_TRUE(server.waitForRequests(1, 15000));
    const QJsonObject event =
        fixtures::SentryEnvelope::parse(server.requests().at(0).body).item;
    // The fault happened in another process: its type can reach the server only through the report
    // left in the store.
    EXPECT_EQ(event["exception"]["values"][0]["type"].toString(), "SIGSEGV");
    ASSERT_TRUE(shell.waitForFinished(20000));
    EXPECT_EQ(shell.exitCode(), 0);
    // After sending, no file stays in the store that a further start could offer again.
    EXPECT_TRUE(QDir(storeDirectory()).entryList(QDir::Files).isEmpty());
}

}  // namespace
