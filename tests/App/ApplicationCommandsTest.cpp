/*
 * Checks that ApplicationCommands, without the application's delegate, can serve the preferences
 * commands invoked by name and that the second one selects its tab in the window already open.
 */
#include <gtest/gtest.h>

#include "App/ApplicationCommands.h"
#include "Common/ApplicationActions.h"
#include "Preferences/PreferencesTabs.h"
#include "support/PumpEvents.h"

namespace {

// The windows' menu rows reach the preferences by name, as the application installs them.
TEST(ApplicationCommandsTest, OpenThePreferencesWindow) {
    ApplicationCommands commands;
    ApplicationActions::setTarget(&commands);
    EXPECT_TRUE(ApplicationActions::invoke("doOpenPreferences"));
    PreferencesTabs& window = PreferencesTabs::shared();
    fixtures::drainEvents();
    EXPECT_TRUE(window.isVisible());
    // Another tab is selected first, so the OCR tab found below has to come from the command.
    window.setSelectedTabIndex(window.tabIndexSqueeze());
    EXPECT_TRUE(ApplicationActions::invoke("doOpenPreferencesOCR"));
    EXPECT_EQ(window.selectedTabIndex(), window.tabIndexOCR());
    EXPECT_EQ(window.windowTitle(), "Text Recognition");
    window.hide();
    // `commands` is local to the test, so the target is cleared before the object goes out of
    // scope.
    ApplicationActions::setTarget(nullptr);
}

}  // namespace
