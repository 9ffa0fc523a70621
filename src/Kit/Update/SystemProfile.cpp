/*
 * Describes the system and the application as query parameters, which
 * SoftwareUpdater::requestURL() appends when the profile is to be sent. Each entry pairs what goes
 * into the request with what a user would be shown; the two values differ only for the system's
 * name.
 */
#include "Kit/Update/SystemProfile.h"

#include <QLocale>
#include <QSysInfo>

UpdateFeedParameters SystemProfile::parameters(const BundleInfo& bundle) {
    const QString language = QLocale().name();
    // A missing version is sent as an empty value, not left out.
    const QString appVersion = bundle.shortVersion.value_or(QString());
    return {
        {QStringLiteral("osName"), QSysInfo::productType(), QStringLiteral("OS Name"),
         QSysInfo::prettyProductName()},
        {QStringLiteral("osVersion"), QSysInfo::productVersion(), QStringLiteral("OS Version"),
         QSysInfo::productVersion()},
        {QStringLiteral("cpuArch"), QSysInfo::currentCpuArchitecture(),
         QStringLiteral("CPU Architecture"), QSysInfo::currentCpuArchitecture()},
        {QStringLiteral("lang"), language, QStringLiteral("Preferred Language"), language},
        {QStringLiteral("appVersion"), appVersion, QStringLiteral("Application Version"),
         appVersion},
    };
}
