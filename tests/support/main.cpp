#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

// Tests run with an application object so that they can use the Qt event loop as the main
// queue; offscreen unless the caller asks for a real display.
int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
