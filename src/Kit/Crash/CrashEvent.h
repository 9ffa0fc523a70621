#pragma once

#include "Kit/Crash/CrashLevel.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <optional>
#include <vector>

struct CrashBreadcrumb {
    QDateTime timestamp;
    CrashLevel level = CrashLevel::Info;
    QString category;
    QVariantMap data;

    QJsonObject toJson() const;
};

// One frame of a stack, the innermost first. Module, function and place are filled in where
// they could be found.
struct CrashFrame {
    std::uint64_t address = 0;
    QString module;
    QString function;
    QString file;
    int line = 0;
};

struct CrashException {
    QString type;
    QString value;
    QString mechanism;  // "signalhandler", "exception", ...
    bool handled = true;
    std::vector<CrashFrame> frames;
};

// An event as the Sentry protocol has it.
struct CrashEvent {
    QString eventId;  // 32 lower-case hexadecimal digits
    QDateTime timestamp;
    CrashLevel level = CrashLevel::Error;
    QString message;  // the formatted message; empty: none
    QString release;
    QString environment;
    QString userId;
    std::vector<CrashBreadcrumb> breadcrumbs;
    std::optional<CrashException> exception;
    QJsonObject contexts;  // "os", "device"

    static QString newEventId();
    // The event's JSON payload.
    QJsonObject toJson() const;
    // A short description for log lines: identifier, level and message or exception.
    QString description() const;
};
