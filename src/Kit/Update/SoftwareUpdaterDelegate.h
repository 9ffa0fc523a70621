#pragma once

#include "Kit/Update/UpdateFeedParameter.h"

// What the application adds to the updater's behaviour.
class SoftwareUpdaterDelegate {
public:
    virtual ~SoftwareUpdaterDelegate() = default;
    // Query parameters added to every feed request; `sendingSystemProfile` tells whether the
    // system profile goes along.
    virtual UpdateFeedParameters feedParameters(bool sendingSystemProfile) {
        (void)sendingSystemProfile;
        return {};
    }
    // Whether the user is asked once before the first automatic check.
    virtual bool shouldPromptForPermissionToCheckForUpdates() { return true; }
};
