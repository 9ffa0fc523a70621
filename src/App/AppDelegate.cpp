/*
 * Connects the application's launch and its two update commands to the shared Updater. Launching
 * hands over a release and a beta feed address built from the same site, and both commands then
 * start the same check.
 */
#include "App/AppDelegate.h"

#include "App/Update/Updater.h"
#include "Kit/BuildSettings.h"

#include <QAction>

void AppDelegate::applicationDidFinishLaunching() {
    CocoaAppDelegate::applicationDidFinishLaunching();
    const QString site = BuildSettings::webSite();
    const QUrl url(site + QStringLiteral("/updater-macos"));
    const QUrl betaURL(site + QStringLiteral("/updater-macos-beta"));
    // Both addresses must be valid; otherwise the updater is set up with neither.
    if (url.isValid() && betaURL.isValid()) Updater::shared().setup(url, betaURL);
}

bool AppDelegate::validateUserInterfaceItem(const QString& action, QAction* item) const {
    // The item may be null; the command still counts as enabled.
    if (item && (action == QLatin1String("checkForUpdates") || action == QLatin1String("checkForBetaUpdates")))
        item->setVisible(true);
    return true;
}

void AppDelegate::checkForUpdates() { Updater::shared().checkForUpdates(false); }

// A beta build still takes its beta feed (the updater knows which build it is).
void AppDelegate::checkForBetaUpdates() { Updater::shared().checkForUpdates(false); }
