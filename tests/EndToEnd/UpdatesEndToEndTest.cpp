/*
 * Runs the update host against a local feed server and checks what the user sees, what reaches the
 * browser and what is kept in the settings. Each test first sets the feed's route, then starts the
 * host, since a check may ask for the feed at once. It then waits for the single settled update
 * window and answers it by key or mouse. The outcome is read from outside the process: the
 * server's request counts, the file the fake opener writes, the settings file and the log.
 */
#include "support/EndToEndTest.h"
#include "support/FakeTools.h"
#include "support/HttpTestServer.h"

#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

namespace {

using fixtures::fileBytes;

using fixtures::HttpTestServer;

// The items go in as they are, without escaping, so they must already be well-formed XML. An empty
// argument gives a valid feed that offers nothing.
QByteArray appcast(const QByteArray& items) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<rss version=\"2.0\" xmlns:sparkle=\"http://www.andymatuschak.org/xml-namespaces/sparkle\">"
           "<channel><title>Quillo</title>" + items + "</channel></rss>";
}

// The updater on a real X display with a window manager, driven by real key presses. A fake
// "xdg-open" stands in for the desktop's browser and writes down what it was asked to open.
class UpdatesEndToEndTest : public fixtures::EndToEndTest {
protected:
    UpdatesEndToEndTest() : EndToEndTest("updates") {}
    void TearDown() override {
        stop(host);
        EndToEndTest::TearDown();
    }

    // The opener and the server's address are put into the environment before the start, because a
    // process receives its environment when it is launched.
    void startHost(const QStringList& arguments) {
        QProcessEnvironment env = environment();
        ASSERT_TRUE(addFakeOpener(env));
        env.insert("QUILLO_TEST_WEB_SITE", server.url("").toString());
        ASSERT_TRUE(startProgram(host, QStringLiteral(QUILLO_UPDATE_HOST), arguments, env));
    }

    QString settingsFile() const { return home.filePath("config/Quillo/Quillo.conf"); }

    // The one update window left once the check has its answer (the busy window is gone).
    QString settledWindow(int minimumWidth) {
        // The title alone does not tell the busy window from the answer, so the count must be down
        // to one and the width must reach the minimum. The offer is looked for with 500 pixels,
        // the error box with 0, which accepts any width.
        return session->waitForWindow("^Software Update$", 20000, [&](const QString& id) {
            return session->windows("^Software Update$").size() == 1 &&
                   session->windowSize(id).width() >= minimumWidth;
        });
    }

    HttpTestServer server;
    QProcess host;
};

TEST_F(UpdatesEndToEndTest, TheMenuCheckOffersTheUpdateAndDownloadOpensItInTheBrowser) {
    HttpTestServer::Route feed;
    feed.body = appcast(
        "<item><title>Quillo 9.0</title><description><![CDATA[<h3>Quillo 9.0</h3>"
        "<ul><li>Squeezes scans harder.</li><li>Reads German text.</li></ul>]]></description>"
        "<sparkle:version>900</sparkle:version><sparkle:shortVersionString>9.0</sparkle:shortVersionString>"
        "<enclosure url=\"/files/Quillo-9.0.tar.xz\" length=\"4000000\"/></item>");
    server.route("/updater-macos", feed);
    startHost({"--check"});

    const QString alert = settledWindow(500);
    ASSERT_FALSE(alert.isEmpty()) << stderrText().toStdString();
    EXPECT_TRUE(session->screenshot(screenshotPath("offer")));
    EXPECT_EQ(server.requestCount("/updater-macos"), 1);

    // Download is the default button.
    session->keys(alert, {"Return"});
    // Waiting for the newline makes sure that the whole address has been written, not just the
    // beginning of it.
    ASSERT_TRUE(waitUntil([&] { return fileBytes(openedFile()).contains('\n'); }));
    // The feed gives a relative address, /files/Quillo-9.0.tar.xz; the browser must get it
    // completed with the server's host and port.
    EXPECT_EQ(fileBytes(openedFile()).trimmed(), server.url("/files/Quillo-9.0.tar.xz").toEncoded());
    EXPECT_TRUE(waitUntil([&] { return session->windows("^Software Update$").isEmpty(); }));
    // The archive is left to the browser: the host itself must not fetch it, and the fake opener
    // downloads nothing.
    EXPECT_EQ(server.requestCount("/files/Quillo-9.0.tar.xz"), 0);
    // The check is on record for the schedule of the next run.
    EXPECT_TRUE(fileBytes(settingsFile()).contains("UpdateLastCheckTime"));
}

TEST_F(UpdatesEndToEndTest, SkipThisVersionIsClickedAndKeptInTheSettings) {
    HttpTestServer::Route feed;
    feed.body = appcast("<item><sparkle:version>901</sparkle:version>"
                        "<sparkle:shortVersionString>9.0.1</sparkle:shortVersionString>"
                        "<enclosure url=\"/files/Quillo-9.0.1.tar.xz\"/></item>");
    server.route("/updater-macos", feed);
    startHost({"--check"});
    const QString alert = settledWindow(500);
    ASSERT_FALSE(alert.isEmpty());
    session->xdotool({"windowactivate", "--sync", alert});
    EXPECT_TRUE(session->screenshot(screenshotPath("skip")));

    // "Skip This Version" stands alone at the left end of the button row.
    const QSize size = session->windowSize(alert);
    // The click is measured from the bottom edge because the window's height depends on its text:
    // at a height of 300 it lands at y = 274.
    session->click(alert, QPoint(60, size.height() - 26));
    ASSERT_TRUE(waitUntil([&] { return fileBytes(settingsFile()).contains("UpdateSkippedVersion"); }))
        << "the click at the button missed; see " << screenshotPath("skip").toStdString();
    // The skipped release is remembered by its sparkle:version, 901; the displayed 9.0.1 does not
    // contain that string and could not satisfy this check.
    EXPECT_TRUE(fileBytes(settingsFile()).contains("901"));
    EXPECT_TRUE(waitUntil([&] { return session->windows("^Software Update$").isEmpty(); }));
    EXPECT_FALSE(QFile::exists(openedFile()));
}

TEST_F(UpdatesEndToEndTest, ABrokenFeedGivesAClearMessageAndOpensNothing) {
    HttpTestServer::Route broken;
    broken.contentType = "text/html";
    // The unclosed tags keep this from parsing as XML, as when a web server answers with a page of
    // its own in place of the feed.
    broken.body = "<html><body>Maintenance";
    server.route("/updater-macos", broken);
    startHost({"--check"});

    const QString box = settledWindow(0);
    ASSERT_FALSE(box.isEmpty()) << stderrText().toStdString();
    EXPECT_TRUE(session->screenshot(screenshotPath("error")));
    session->keys(box, {"Return"});
    EXPECT_TRUE(waitUntil([&] { return session->windows("^Software Update$").isEmpty(); }));
    EXPECT_FALSE(QFile::exists(openedFile()));
    EXPECT_TRUE(waitUntil([&] { return logText().contains("Update check failed"); }));
    EXPECT_EQ(host.state(), QProcess::Running);
}

TEST_F(UpdatesEndToEndTest, AtLaunchAReleaseBuildStartsNoCheck) {
    HttpTestServer::Route feed;
    feed.body = appcast("");
    server.route("/updater-macos", feed);
    startHost({});
    // The log line of the feeds shows that setup ran.
    ASSERT_TRUE(waitUntil([&] { return logText().contains("SoftwareUpdater feed: "); }));
    // A request that should not come cannot be waited for, so the host gets a second after setup
    // in which a check would show itself.
    QThread::msleep(1000);
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_TRUE(session->windows("^Software Update$").isEmpty());
}

}  // namespace
