#pragma once

#include "Kit/Update/BundleInfo.h"
#include "Kit/Update/UpdateFeedParameter.h"

// The anonymous description of this system that update checks may send along: operating
// system name and version, processor architecture, language and the application's version.
class SystemProfile {
public:
    static UpdateFeedParameters parameters(const BundleInfo& bundle);
};
