/*
 * Checks how a notification becomes a call to the desktop's notification service and how the
 * answer comes back. Each test has a session bus of its own, and where a service is needed a fake
 * one joins it before the center sends anything. Replies and clicks travel as bus messages, so a
 * test pumps the event loop until a signal, a click count or the pending count shows that they
 * have arrived, and compares the rest afterwards.
 */
#include "Common/UserNotificationCenter.h"
#include "support/FakeNotificationServer.h"
#include "support/LogCapture.h"
#include "support/PrivateSessionBus.h"
#include "support/PumpEvents.h"

#include <thread>

#include <gtest/gtest.h>

using fixtures::FakeNotificationServer;
using fixtures::PrivateSessionBus;
using fixtures::pumpEventsUntil;

namespace {

class UserNotificationCenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!bus.isValid()) GTEST_SKIP() << bus.error().toStdString();
    }
    PrivateSessionBus bus;
};

UserNotification copiedText() {
    UserNotification n;
    n.title = QStringLiteral("Quillo");
    n.subtitle = QStringLiteral("The content has been copied.");
    n.informativeText = QStringLiteral("3 words found.");
    n.actionButtonTitle = QStringLiteral("Open");
    return n;
}

TEST_F(UserNotificationCenterTest, PostsTitleBodyAndOpenActionAndRunsTheClick) {
    FakeNotificationServer server(bus.connect(QStringLiteral("server")));
    ASSERT_TRUE(server.isValid());
    UserNotificationCenter center(bus.connect(QStringLiteral("client")));
    int activated = 0;
    QObject::connect(&center, &UserNotificationCenter::notificationActivated, [&] { ++activated; });

    int clicks = 0;
    UserNotification n = copiedText();
    n.activated = [&] { ++clicks; };
    center.scheduleNotification(n);
    ASSERT_TRUE(server.waitForNotifications(1));

    const auto& got = server.received().front();
    EXPECT_EQ(got.summary, "Quillo");
    EXPECT_EQ(got.body, "The content has been copied.\n3 words found.");
    // Keys and labels alternate: "default" is a click on the notification itself, "open" its
    // button, and both carry the one label.
    EXPECT_EQ(got.actions, QStringList({"default", "Open", "open", "Open"}));
    EXPECT_EQ(got.hints.value("suppress-sound").toBool(), true);
    EXPECT_EQ(got.expireTimeout, -1);
    // The service having the call does not mean that its reply with the id is back; a click can be
    // matched to the notification only after that.
    ASSERT_TRUE(pumpEventsUntil([&] { return center.pendingCount() == 1; }));

    // A click on another notification, or a key we never offered, runs nothing.
    server.invokeAction(got.id + 100, QStringLiteral("open"));
    server.invokeAction(got.id, QStringLiteral("other"));
    server.invokeAction(got.id, QStringLiteral("open"));
    ASSERT_TRUE(pumpEventsUntil([&] { return clicks > 0; }));
    // Surplus clicks may still be queued when the first one counts, so the queue is emptied before
    // the exact comparison.
    fixtures::drainEvents();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(activated, 1);
    EXPECT_EQ(center.pendingCount(), 0u);
}

TEST_F(UserNotificationCenterTest, WithoutActionNoButtonAndNothingKept) {
    FakeNotificationServer server(bus.connect(QStringLiteral("server")));
    ASSERT_TRUE(server.isValid());
    UserNotificationCenter center(bus.connect(QStringLiteral("client")));
    UserNotification n;
    n.title = QStringLiteral("Quillo");
    n.informativeText = QStringLiteral("only a line");
    n.sound = true;
    int delivered = 0;
    QObject::connect(&center, &UserNotificationCenter::notificationDelivered, [&] { ++delivered; });
    center.scheduleNotification(n);
    ASSERT_TRUE(server.waitForNotifications(1));
    ASSERT_TRUE(pumpEventsUntil([&] { return delivered == 1; }));
    EXPECT_TRUE(server.received().front().actions.isEmpty());
    EXPECT_EQ(server.received().front().body, "only a line");
    EXPECT_FALSE(server.received().front().hints.contains("suppress-sound"));
    // With no action there is no click to wait for, so the notification is not kept once
    // delivered.
    EXPECT_EQ(center.pendingCount(), 0u);
}

TEST_F(UserNotificationCenterTest, ScheduledFromAWorkerThreadIsPostedFromTheMainThread) {
    FakeNotificationServer server(bus.connect(QStringLiteral("server")));
    ASSERT_TRUE(server.isValid());
    UserNotificationCenter center(bus.connect(QStringLiteral("client")));
    std::thread worker([&] { center.scheduleNotification(copiedText()); });
    // scheduleNotification() has to return without waiting for the main thread, which is blocked
    // here, and the temporary it was given is gone before the pumping starts.
    worker.join();
    EXPECT_TRUE(server.waitForNotifications(1));
}

// A desktop without a notification service: a warning, and the caller goes on.
TEST_F(UserNotificationCenterTest, WithoutServiceLogsAWarning) {
    fixtures::LogCapture log;
    UserNotificationCenter center(bus.connect(QStringLiteral("client")));
    int failed = 0;
    QObject::connect(&center, &UserNotificationCenter::notificationFailed, [&] { ++failed; });
    center.scheduleNotification(copiedText());
    ASSERT_TRUE(pumpEventsUntil([&] { return failed == 1; }));
    EXPECT_TRUE(log.has(VyrLogLevelWarning, "Cannot post notification: "));
    // The notification has an action title, yet a failed post leaves nothing pending, as no click
    // can come for it.
    EXPECT_EQ(center.pendingCount(), 0u);
}

TEST_F(UserNotificationCenterTest, InstalledCenterIsTheDefault) {
    UserNotificationCenter center(bus.connect(QStringLiteral("client")));
    UserNotificationCenter::setDefaultUserNotificationCenter(&center);
    EXPECT_EQ(&UserNotificationCenter::defaultUserNotificationCenter(), &center);
    // The center is a local object, so the default has to be taken back before the test ends, or
    // later users would reach a destroyed one.
    UserNotificationCenter::setDefaultUserNotificationCenter(nullptr);
    EXPECT_NE(&UserNotificationCenter::defaultUserNotificationCenter(), &center);
}

}  // namespace
