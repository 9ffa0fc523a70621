/*
 * Tests taking a screenshot through an external command and through the desktop portal. Each
 * capture is judged by its finished signal and by the file at the target path. The command tests
 * use small scripts written to a temporary folder, and the portal tests talk to a fake portal on a
 * private session bus, so the user's own desktop is not involved.
 */
#include "Common/ScreenCapture/CommandScreenCapture.h"
#include "Common/ScreenCapture/PortalScreenCapture.h"
#include "Platform/SettingsKeys.h"
#include "Platform/UserDefaults.h"
#include "support/FakeDesktopPortal.h"
#include "support/FakeTools.h"
#include "support/LogCapture.h"
#include "support/PrivateSessionBus.h"
#include "support/PumpEvents.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using fixtures::pumpEventsUntil;

namespace {

class ScreenCaptureTest : public ::testing::Test {
protected:
    // True means only that the capture ended, be it with a picture, cancelled or failed. The
    // signal is connected before the start, so that one emitted during capture() is not missed.
    bool run(ScreenCapture& capture) {
        bool finished = false;
        QObject::connect(&capture, &ScreenCapture::finished, [&] { finished = true; });
        capture.capture(target);
        return pumpEventsUntil([&] { return finished; });
    }
    QTemporaryDir dir;
    // Built from dir, so it must stay declared after it.
    QString target = dir.filePath("shot-capture.png");
};

// A tool that writes the picture into the file named where "%f" stands.
TEST_F(ScreenCaptureTest, CommandGetsThePathForItsPlaceholder) {
    QFile png(dir.filePath("picture.png"));
    ASSERT_TRUE(png.open(QIODevice::WriteOnly));
    png.write(fixtures::screenshotPng());
    png.close();
    // The script finds the picture beside itself through $0. Its second argument is --file=
    // followed by the path, and the shell strips that prefix to get the place to copy to.
    const QString tool = fixtures::writeTool(
        dir.path(), "capture", "cp \"$(dirname \"$0\")/picture.png\" \"${2#--file=}\"");
    CommandScreenCapture capture(tool + " --area --file=%f");
    ASSERT_TRUE(run(capture));
    // The placeholder is replaced inside the argument, so prefix and path remain one argument.
    EXPECT_EQ(capture.arguments(), QStringList({"--area", "--file=" + target}));
    EXPECT_GT(QFileInfo(target).size(), 0);
}

TEST_F(ScreenCaptureTest, CommandWithoutPlaceholderGetsThePathLast) {
    const QString tool = fixtures::writeTool(dir.path(), "capture", "exit 1");
    CommandScreenCapture capture(tool + " -i -tpng");
    ASSERT_TRUE(run(capture));
    EXPECT_EQ(capture.arguments(), QStringList({"-i", "-tpng", target}));
    EXPECT_FALSE(QFileInfo::exists(target)) << "a cancelled capture writes nothing";
}

TEST_F(ScreenCaptureTest, MissingToolEndsTheCaptureWithAWarning) {
    // Must exist before the capture starts in order to see its warning.
    fixtures::LogCapture log;
    CommandScreenCapture capture(dir.filePath("no-such-tool") + " %f");
    ASSERT_TRUE(run(capture));
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_TRUE(log.has(VyrLogLevelWarning, "Cannot start the screen capture tool"));
}

TEST_F(ScreenCaptureTest, SettingsCommandComesFirst) {
    auto& defaults = Platform::UserDefaults::standard();
    defaults.setString(dir.filePath("tool") + " %f", Platform::SettingsKey::ScreenshotCommand);
    // The tool named in the setting is not created, since only the choice of class is checked and
    // nothing is run.
    auto capture = ScreenCapture::forDesktop();
    // Removed before the assertions, because a failed ASSERT would return and leave the command in
    // the shared settings.
    defaults.removeObject(Platform::SettingsKey::ScreenshotCommand);
    ASSERT_TRUE(capture);
    EXPECT_NE(dynamic_cast<CommandScreenCapture*>(capture.get()), nullptr);
}

class PortalScreenCaptureTest : public ScreenCaptureTest {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so the tests can rely on a
        // working bus.
        if (!bus.isValid()) GTEST_SKIP() << bus.error().toStdString();
        portal = std::make_unique<fixtures::FakeDesktopPortal>(bus.connect("portal"));
        ASSERT_TRUE(portal->isValid());
        ASSERT_TRUE(portalFolder.isValid());
    }
    // Declared before the portal, which holds a connection to it, so that the bus is destroyed
    // last.
    fixtures::PrivateSessionBus bus;
    std::unique_ptr<fixtures::FakeDesktopPortal> portal;
    QTemporaryDir portalFolder;
};

TEST_F(PortalScreenCaptureTest, InteractiveScreenshotIsMovedToThePath) {
    portal->setScreenshot(fixtures::screenshotPng(), portalFolder.path());
    const QDBusConnection client = bus.connect("client");
    EXPECT_TRUE(PortalScreenCapture::isAvailable(client));
    PortalScreenCapture capture(client);
    ASSERT_TRUE(run(capture));
    ASSERT_EQ(portal->calls().size(), 1u);
    EXPECT_TRUE(portal->calls()[0].options.value("interactive").toBool());
    EXPECT_EQ(QFile(target).size(), fixtures::screenshotPng().size());
    EXPECT_FALSE(QFileInfo::exists(portal->savedScreenshot())) << "the portal's copy is gone";
}

TEST_F(PortalScreenCaptureTest, CancelledScreenshotWritesNothing) {
    // The portal was given no picture in this test, so the request ends without one.
    PortalScreenCapture capture(bus.connect("client"));
    ASSERT_TRUE(run(capture));
    ASSERT_EQ(portal->calls().size(), 1u);
    EXPECT_FALSE(QFileInfo::exists(target));
}

TEST(PortalAvailabilityTest, BusWithoutPortal) {
    fixtures::PrivateSessionBus bus;
    if (!bus.isValid()) GTEST_SKIP() << bus.error().toStdString();
    // The bus itself is running here, so the answer depends on the portal being absent.
    EXPECT_FALSE(PortalScreenCapture::isAvailable(bus.connect("client")));
}

}  // namespace
