#include "Kit/BuildSettings.h"

// The values come from compile definitions of this file alone, so that configuring another
// address rebuilds one file.
namespace BuildSettings {

QString sentryDSN() { return QStringLiteral(QUILLO_SENTRY_DSN); }
QString sentryURL() { return QStringLiteral(QUILLO_SENTRY_URL); }
QString crashServiceURL() { return QStringLiteral(QUILLO_CRASH_SERVICE_URL); }
QString supportFormIdentifier() { return QStringLiteral(QUILLO_SUPPORT_FORM_ID); }
QString supportApiHost() { return QStringLiteral(QUILLO_SUPPORT_API_HOST); }
QString webSite() { return QStringLiteral(QUILLO_WEB_SITE); }
QString issueTrackerURL() { return QStringLiteral(QUILLO_ISSUE_TRACKER_URL); }
QString repositoryName() { return QStringLiteral(QUILLO_REPOSITORY_NAME); }

}  // namespace BuildSettings
