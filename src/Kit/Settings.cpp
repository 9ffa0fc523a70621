/*
 * Registers default settings and carries the list of squeeze modes to and from the settings store
 * as JSON. Problems with that list end as warnings in the log, so neither reading nor writing it
 * stops the caller.
 */
#include "Kit/Settings.h"

#include "Kit/VyrLog.h"
#include "Platform/SettingsKeys.h"
#include "Platform/UserDefaults.h"

#include <exception>

namespace {

// The line comes from the caller, so the log points to the place of the failure and not to this
// helper.
void warn(const char* function, unsigned line, const QString& message) {
    VyrLog::sharedObject().logLevel(VyrLogLevelWarning, __FILE__, function, line, 0, message);
}

}  // namespace

void Settings::setupDefaults() {
    setupDefaults(Platform::UserDefaults::standard());
}

void Settings::setupDefaults(Platform::UserDefaults& defaults) {
    using namespace Platform::SettingsKey;
    defaults.registerDefaults({
        {SidebarVisible, true},
        {VisionBest, true},
        {VisionLangCorrection, false},
        {SqueezeAlwaysBest, true},
    });
    defaults.synchronize();

    const std::optional<QByteArray> data = defaults.dataValue(SqueezeModeDefinitions);
    if (!data) return;  // absent, or a value that is not data: the presets stay
    QString error;
    std::optional<SmartPDFSqueezeModeList> modes = squeezeModesFromJsonData(*data, &error);
    if (!modes) {
        // Returning here leaves the current modes and the stored data as they were.
        warn("setupDefaults()", __LINE__, QStringLiteral("Squeeze mode read error: ") + error);
        return;
    }
    setSqueezeModes(std::move(*modes));
}

void Settings::storeSqueezeModes(const SmartPDFSqueezeModeList& modes) {
    storeSqueezeModes(modes, Platform::UserDefaults::standard());
}

void Settings::storeSqueezeModes(const SmartPDFSqueezeModeList& /*modes*/, Platform::UserDefaults& defaults) {
    const char* function = "storeSqueezeModes(modes:)";
    QByteArray data;
    // The JSON is built before the store is touched, so a failure here leaves the earlier
    // definitions in place.
    try {
        data = squeezeModesJsonData(squeezeModes());
    } catch (const std::exception& e) {
        warn(function, __LINE__, QStringLiteral("Squeeze mode write error: ") + QString::fromUtf8(e.what()));
        return;
    }
    defaults.setData(data, Platform::SettingsKey::SqueezeModeDefinitions);
    // A list that never reaches the disk would come back as the old one at the next start.
    if (!defaults.synchronize())
        warn(function, __LINE__,
             QStringLiteral("Squeeze mode write error: the settings file %1 could not be written")
                 .arg(defaults.filePath()));
}
