#pragma once

#include "App/CocoaAppDelegate.h"

class QAction;

// The application's delegate with the updater: its feeds are set up at the end of launching,
// and the two update commands check interactively.
class AppDelegate : public CocoaAppDelegate {
    Q_OBJECT
public:
    void applicationDidFinishLaunching() override;

    // Every command of the delegate is enabled; the update items are shown.
    Q_INVOKABLE bool validateUserInterfaceItem(const QString& action, QAction* item) const;

public slots:
    void checkForUpdates();
    void checkForBetaUpdates();

protected:
    AppDelegate() = default;
    friend class VyrAppDelegate;
};
