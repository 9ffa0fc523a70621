/*
 * Walks through the preferences window tab by tab and saves a picture of each to the screenshot
 * folder.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>

#include "Preferences/PreferencesTabs.h"
#include "SmartPDF/SmartPDFSqueezeModes.h"
#include "support/PumpEvents.h"

namespace {

// Pictures of every tab for people to look at, in build/screenshots/.
TEST(PreferencesScreenshotTest, EveryTab) {
    const QDir folder(QStringLiteral(QUILLO_SCREENSHOT_DIR));
    ASSERT_TRUE(QDir().mkpath(folder.path()));
    // Puts the default modes in place, so the squeeze tab's picture does not depend on what was
    // set before.
    setSqueezeModes(defaultSqueezeModes());
    PreferencesTabs window;
    window.show();
    const char* names[] = {"general", "text-recognition", "squeeze"};
    for (int i = 0; i < window.count(); ++i) {
        window.setSelectedTabIndex(i);
        // Selecting a tab can resize the window; grabbing earlier would catch it halfway.
        ASSERT_TRUE(fixtures::pumpEventsUntil([&] { return !window.isResizing(); }));
        fixtures::drainEvents();
        const QImage picture = window.grab().toImage();
        // The picture is in device pixels: at a ratio of 2, a window 500 wide gives 1000.
        EXPECT_EQ(picture.size(), window.size() * picture.devicePixelRatio());
        const QString file = folder.filePath(QStringLiteral("preferences-%1.png").arg(names[i]));
        EXPECT_TRUE(picture.save(file)) << file.toStdString();
    }
}

}  // namespace
