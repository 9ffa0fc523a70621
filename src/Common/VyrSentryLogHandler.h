#pragma once

#include "Kit/VyrLogHandler.h"

#include <memory>

class CrashReporter;

// Hands log lines to the crash reporter: errors, warnings and infos become breadcrumbs
// (category "log", with the message and the place), and errors also error events. Debug lines
// stay in the log file.
class VyrSentryLogHandler : public VyrLogHandler {
public:
    explicit VyrSentryLogHandler(std::weak_ptr<CrashReporter> reporter);

    void logLevel(unsigned level, const char* file, const char* function, unsigned line,
                  int context, const QString& message) override;
    void flush() override {}

private:
    std::weak_ptr<CrashReporter> reporter_;
};
