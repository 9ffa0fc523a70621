/*
 * Checks what the copy command puts on the clipboard and how the user is told. The notification
 * center talks over a private session bus, where one test puts a fake server and the other leaves
 * the place empty. The clipboard is read right after the command, while notifications travel over
 * the bus and have to be waited for.
 */
#include "Common/UserNotificationCenter.h"
#include "MainController/MainViewController.h"
#include "SmartPDF/SmartPDFDocument.h"
#include "SmartPDF/SmartPDFDocumentManager.h"
#include "support/FakeNotificationServer.h"
#include "support/LogCapture.h"
#include "support/PdfBuilder.h"
#include "support/PrivateSessionBus.h"
#include "support/PumpEvents.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

using fixtures::drainEvents;
using fixtures::pumpEventsUntil;

namespace {

// A window's controller with a document of three words, and a notification service of the
// test's own on a private session bus.
class CopyTextCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp here; TearDown still runs, but touches none of the
        // pointers left null.
        if (!bus.isValid()) GTEST_SKIP() << bus.error().toStdString();
        center = std::make_unique<UserNotificationCenter>(bus.connect("client"));
        UserNotificationCenter::setDefaultUserNotificationCenter(center.get());
        manager = std::make_shared<SmartPDFDocumentManager>();
        manager->insertDocument(
            SmartPDFDocument::initWithData(fixtures::textPdf({"alpha beta, gamma."})));
        drainEvents();
        controller = std::make_unique<MainViewController>(manager);
        // A known old content, so that a command that copies nothing cannot pass.
        QGuiApplication::clipboard()->setText("before");
    }
    // The default points into this fixture, which goes right after, so it must not stay set.
    void TearDown() override { UserNotificationCenter::setDefaultUserNotificationCenter(nullptr); }

    // Declared first and so destroyed last, after the center and the controller that depend on it.
    fixtures::PrivateSessionBus bus;
    std::unique_ptr<UserNotificationCenter> center;
    std::shared_ptr<SmartPDFDocumentManager> manager;
    std::unique_ptr<MainViewController> controller;
};

TEST_F(CopyTextCommandTest, TextIsTheOnlyTypeAndTheNotificationCountsItsWords) {
    fixtures::FakeNotificationServer server(bus.connect("server"));
    ASSERT_TRUE(server.isValid());
    controller->doCopyText();

    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(mime);
    EXPECT_EQ(mime->formats(), QStringList({"text/plain"}));
    EXPECT_EQ(mime->text(), manager->pdfDoc()->string());
    EXPECT_TRUE(mime->text().contains("alpha beta, gamma."));

    ASSERT_TRUE(server.waitForNotifications(1));
    const auto& shown = server.received().front();
    EXPECT_EQ(shown.summary, "Quillo");
    // The commas and the full stop are no words: "alpha beta, gamma." counts as alpha, beta and
    // gamma.
    EXPECT_EQ(shown.body, "The content has been copied.\n3 words found.");
    EXPECT_TRUE(shown.actions.contains("Open"));

    // "Open" brings the window back.
    controller->hide();
    // The server can have the notification before the center counts it as pending, so the action
    // waits for the center.
    ASSERT_TRUE(pumpEventsUntil([&] { return center->pendingCount() == 1; }));
    server.invokeAction(shown.id, "open");
    EXPECT_TRUE(pumpEventsUntil([&] { return controller->isVisible(); }));
}

TEST_F(CopyTextCommandTest, WithoutNotificationServiceTheTextIsStillCopied) {
    fixtures::LogCapture log;
    bool failed = false;
    QObject::connect(center.get(), &UserNotificationCenter::notificationFailed,
                     [&] { failed = true; });
    // The text must be on the clipboard at once, though the failure of the notification is learned
    // only later.
    controller->doCopyText();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains("alpha beta"));
    ASSERT_TRUE(pumpEventsUntil([&] { return failed; }));
    EXPECT_TRUE(log.has(VyrLogLevelWarning, "Cannot post notification: "));
}

}  // namespace
