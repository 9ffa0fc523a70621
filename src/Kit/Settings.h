#pragma once

#include "SmartPDF/SmartPDFSqueezeModes.h"

namespace Platform {
class UserDefaults;
}

// The application's settings at start and the storage of the compression-mode list. Every
// other reader asks the store (Platform::UserDefaults, keys in Platform/SettingsKeys.h) at the
// moment it needs a value; nothing is cached here.
class Settings {
public:
    // Once per run, on the main thread, before any document exists: registers the defaults of
    // "SidebarVisible" (YES), "VisionBest" (YES), "VisionLangCorrection" (NO) and
    // "SqueezeAlwaysBest" (YES), then replaces the global mode list by the saved one when
    // "SqueezeModeDefinitions" holds data that decodes as a list of modes (an empty list
    // included). Saved data that does not decode is logged as a warning and left in the store;
    // the list stays as it was.
    static void setupDefaults();
    static void setupDefaults(Platform::UserDefaults& defaults);

    // Saves the global mode list under "SqueezeModeDefinitions". Its caller, the compression
    // modes tab, passes that same list after every edit: the store always follows the list in
    // memory, whatever is passed. A failure is logged as a warning and the older list stays.
    static void storeSqueezeModes(const SmartPDFSqueezeModeList& modes);
    static void storeSqueezeModes(const SmartPDFSqueezeModeList& modes, Platform::UserDefaults& defaults);
};
