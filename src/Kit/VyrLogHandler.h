#pragma once

#include <QString>

// Receives every line of the log with the arguments it was logged with (crash reporter
// breadcrumbs, test probes). Called on the logging thread, outside the log's lock.
class VyrLogHandler {
public:
    virtual ~VyrLogHandler() = default;
    virtual void logLevel(unsigned level, const char* file, const char* function, unsigned line,
                          int context, const QString& message) = 0;
    virtual void flush() {}
};
