#include "Platform/StringTable.h"
#include "support/WithoutApplication.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

// Tests run with an application object so that they can use the Qt event loop as the main
// queue; offscreen unless the caller asks for a real display.
int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings and other per-user files go to a folder of this run, never the user's own.
    QTemporaryDir configHome;
    if (configHome.isValid()) {
        qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
        // Logs and waiting crash reports too.
        qputenv("XDG_STATE_HOME", (configHome.path() + "/state").toLocal8Bit());
    }
    std::optional<QApplication> app;
    if (!qEnvironmentVariableIsSet(fixtures::kWithoutApplication)) app.emplace(argc, argv);
    // The base-language table whatever the machine's locale, so that texts are predictable.
    Platform::StringTable::main().load(Platform::StringTable::baseLanguage);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
