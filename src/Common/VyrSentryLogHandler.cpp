/*
 * Forwards log lines to the crash reporter as breadcrumbs, and errors also as events. It holds the
 * reporter weakly, so a registered handler does not keep it alive, and lines that come after its
 * end are ignored.
 */
#include "Common/VyrSentryLogHandler.h"

#include "Kit/Crash/CrashReporter.h"
#include "Kit/VyrLog.h"

#include <optional>

namespace {

// Levels without a counterpart give no value, and the caller drops the line.
std::optional<CrashLevel> reporterLevel(unsigned level) {
    switch (level) {
    case VyrLogLevelError: return CrashLevel::Error;
    case VyrLogLevelWarning: return CrashLevel::Warning;
    case VyrLogLevelInfo: return CrashLevel::Info;
    default: return std::nullopt;
    }
}

}  // namespace

VyrSentryLogHandler::VyrSentryLogHandler(std::weak_ptr<CrashReporter> reporter)
    : reporter_(std::move(reporter)) {}

void VyrSentryLogHandler::logLevel(unsigned level, const char* file, const char*, unsigned line,
                                   int, const QString& message) {
    const auto mapped = reporterLevel(level);
    if (!mapped) return;
    const auto reporter = reporter_.lock();
    if (!reporter) return;
    reporter->addBreadcrumb(
        *mapped, QStringLiteral("log"),
        {{QStringLiteral("message"), message.isNull() ? QStringLiteral("") : message},
         {QStringLiteral("file"),
          QStringLiteral("<%1:%2>").arg(QString::fromUtf8(file ? file : "")).arg(line)}});
    // Comes after the breadcrumb, so the line itself is already on the trail when its event is
    // captured.
    if (level == VyrLogLevelError) reporter->captureMessage(CrashLevel::Error, message);
}
