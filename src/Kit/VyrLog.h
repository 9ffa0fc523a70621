#pragma once

#include "Kit/VyrLogHandler.h"

#include <QByteArray>
#include <QSet>
#include <QString>

#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace spdlog {
class logger;
}

enum VyrLogLevel : unsigned {
    VyrLogLevelError = 1,
    VyrLogLevelWarning = 2,
    VyrLogLevelInfo = 4,
    VyrLogLevelDebug = 16,
};

// The process's log: one file per run ("app.log" in the log directory; the file of the run
// before is kept as "app_prev.log"), one line per call, and every line handed to the
// registered handlers. Safe to call from any thread.
class VyrLog {
public:
    static VyrLog& sharedObject();

    void logLevel(unsigned level, const char* file, const char* function, unsigned line,
                  int context, const QString& message);
    // printf-style formatting of the message.
    void logLevelFormat(unsigned level, const char* file, const char* function, unsigned line,
                        int context, const char* format, ...)
        __attribute__((format(printf, 7, 8)));
    // A fatal line for a caught exception; logging goes on afterwards.
    void logFatal(const std::exception& exception, const char* file, const char* function,
                  unsigned line, int context);

    // Handlers added here get every later line.
    void addLogHandler(std::shared_ptr<VyrLogHandler> handler);
    void removeLogHandler(const VyrLogHandler* handler);
    std::vector<std::shared_ptr<VyrLogHandler>> logHandler() const;

    std::optional<QByteArray> dataOfCurrentLogFile();
    std::optional<QByteArray> dataOfPreviousLogFile() const;

    // Where the log files live. Setting it starts a new run there: the directory's "app.log"
    // becomes "app_prev.log". A folder gets one run per process: setting the current folder
    // again changes nothing, and going back to an earlier one goes on with its "app.log".
    // Without a call, the first line opens the default directory ($XDG_STATE_HOME/Quillo,
    // else ~/.local/state/Quillo).
    void setLogDirectory(const QString& directory);
    QString logDirectory() const;
    QString currentLogFilePath() const;
    QString previousLogFilePath() const;
    static QString defaultLogDirectory();

    void flush();

private:
    VyrLog() = default;
    std::shared_ptr<spdlog::logger> fileLogger();
    void startRun(const QString& directory);
    void continueRun(const QString& directory);
    void openFile(const QString& path, bool truncate);

    mutable std::mutex mutex_;
    QString directory_;
    QSet<QString> startedFolders_;  // none until the first run starts
    std::shared_ptr<spdlog::logger> logger_;
    std::vector<std::shared_ptr<VyrLogHandler>> handlers_;
};

#define VYR_LOG(level, message) \
    VyrLog::sharedObject().logLevel((level), __FILE__, __func__, __LINE__, 0, (message))
#define VYR_LOGF(level, ...) \
    VyrLog::sharedObject().logLevelFormat((level), __FILE__, __func__, __LINE__, 0, __VA_ARGS__)
#define VYR_LOG_ERROR(message) VYR_LOG(VyrLogLevelError, message)
#define VYR_LOG_WARNING(message) VYR_LOG(VyrLogLevelWarning, message)
#define VYR_LOG_INFO(message) VYR_LOG(VyrLogLevelInfo, message)
#define VYR_LOG_DEBUG(message) VYR_LOG(VyrLogLevelDebug, message)
#define VYR_LOG_FATAL(exception) \
    VyrLog::sharedObject().logFatal((exception), __FILE__, __func__, __LINE__, 0)
