/*
 * Defines the severity scale and the lower-case names that event JSON and log lines use for it.
 */
#pragma once

#include <QString>

// Levels of the crash reporter's events and breadcrumbs.
enum class CrashLevel { Debug, Info, Warning, Error, Fatal };

inline QString crashLevelName(CrashLevel level) {
    switch (level) {
    case CrashLevel::Debug: return QStringLiteral("debug");
    case CrashLevel::Info: return QStringLiteral("info");
    case CrashLevel::Warning: return QStringLiteral("warning");
    case CrashLevel::Error: return QStringLiteral("error");
    case CrashLevel::Fatal: return QStringLiteral("fatal");
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return QStringLiteral("error");
}
