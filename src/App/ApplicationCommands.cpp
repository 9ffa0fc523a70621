/*
 * Forwards both slots to static PreferencesTabs calls; the sender is ignored.
 */
#include "App/ApplicationCommands.h"

#include "Preferences/PreferencesTabs.h"

void ApplicationCommands::doOpenPreferences(QObject*) { PreferencesTabs::openPreferences(); }

void ApplicationCommands::doOpenPreferencesOCR(QObject*) { PreferencesTabs::openPreferencesOCR(); }
