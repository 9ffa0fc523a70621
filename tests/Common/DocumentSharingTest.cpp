/*
 * Tests how a document is handed to other programs: by mail, to an application and through the
 * clipboard. Small scripts stand in for the xdg tools and write down their arguments, and a fake
 * portal on a private bus records its calls, so nothing on the real desktop is opened. An
 * unconnected bus selects the path without a portal. Failures arrive through the report callback
 * and are collected in problems.
 */
#include "Common/Sharing/DocumentSharing.h"
#include "support/FakeDesktopPortal.h"
#include "support/FakeTools.h"
#include "support/PrivateSessionBus.h"
#include "support/PumpEvents.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

using fixtures::pumpEventsUntil;

namespace {

class DocumentSharingTest : public ::testing::Test {
protected:
    void SetUp() override {
        QFile file(document);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4 shared");
    }
    // A tool that writes its arguments, one a line, next to itself.
    QString recordingTool(const QString& name) {
        // "$@" in quotes keeps an argument with spaces on one line.
        return fixtures::writeTool(tools.path(), name,
                                   "for a in \"$@\"; do echo \"$a\"; done > \"$0.args\"");
    }
    QTemporaryDir dir, tools;
    // Uses dir, so it must be declared after it.
    QString document = dir.filePath("Report.pdf");
    QStringList problems;
    DocumentSharing::Problem report = [this](const QString& reason) { problems << reason; };
};

TEST_F(DocumentSharingTest, MailAttachesTheFile) {
    const QString tool = recordingTool("xdg-email");
    fixtures::ScopedPath path(tools.path());
    // The sharing object is gone after this statement, so the tool has to run on without it.
    DocumentSharing(QDBusConnection(QString())).mailWithAttachment(document, report);
    // The tool is a separate process, so its file appears some time later.
    ASSERT_TRUE(pumpEventsUntil([&] { return !fixtures::fileLines(tool + ".args").isEmpty(); }));
    EXPECT_EQ(fixtures::fileLines(tool + ".args"), QStringList({"--attach", document}));
    EXPECT_TRUE(problems.isEmpty());
}

TEST_F(DocumentSharingTest, MissingToolIsReportedNotFatal) {
    // The folder is empty and is the whole search path, so tools installed on the machine are not
    // found either.
    fixtures::ScopedPath path(tools.path(), /*only=*/true);
    DocumentSharing sharing{QDBusConnection(QString())};
    sharing.mailWithAttachment(document, report);
    sharing.openWithApplication(document, report);
    EXPECT_EQ(problems, QStringList({"xdg-email is not installed.", "xdg-open is not installed."}));
}

TEST_F(DocumentSharingTest, WithoutPortalXdgOpenOpensTheFile) {
    const QString tool = recordingTool("xdg-open");
    fixtures::ScopedPath path(tools.path());
    DocumentSharing(QDBusConnection(QString())).openWithApplication(document, report);
    ASSERT_TRUE(pumpEventsUntil([&] { return !fixtures::fileLines(tool + ".args").isEmpty(); }));
    EXPECT_EQ(fixtures::fileLines(tool + ".args"), QStringList({document}));
}

TEST_F(DocumentSharingTest, PortalGetsTheFileAndAsksForTheApplication) {
    fixtures::PrivateSessionBus bus;
    // Skipped where no private bus can be started.
    if (!bus.isValid()) GTEST_SKIP() << bus.error().toStdString();
    fixtures::FakeDesktopPortal portal(bus.connect("portal"));
    ASSERT_TRUE(portal.isValid());
    DocumentSharing(bus.connect("client")).openWithApplication(document, report);
    ASSERT_TRUE(portal.waitForCalls(1));
    EXPECT_EQ(portal.calls()[0].method, "OpenFile");
    EXPECT_TRUE(portal.calls()[0].options.value("ask").toBool());
    // Compares the content, which shows that the portal could really read the file.
    EXPECT_EQ(portal.calls()[0].fileContent, "%PDF-1.4 shared");
    EXPECT_TRUE(problems.isEmpty());
}

TEST_F(DocumentSharingTest, CopiedFileIsAUriListOnTheClipboard) {
    DocumentSharing::copyFileToClipboard(document);
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(mime);
    ASSERT_TRUE(mime->hasUrls());
    EXPECT_EQ(mime->urls(), QList<QUrl>({QUrl::fromLocalFile(document)}));
    // File managers of GNOME read this format: the action on the first line, then the addresses.
    // "copy" keeps the original where "cut" would move it.
    EXPECT_EQ(mime->data("x-special/gnome-copied-files"),
              "copy\n" + QUrl::fromLocalFile(document).toEncoded());
}

}  // namespace
