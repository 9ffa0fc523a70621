#include "Kit/VyrLog.h"

#include <QDir>
#include <QFile>

#include <spdlog/logger.h>
#include <spdlog/sinks/basic_file_sink.h>

#include <sys/stat.h>

#include <cstdarg>
#include <cstdio>

namespace {

constexpr const char* kCurrentName = "app.log";
constexpr const char* kPreviousName = "app_prev.log";

spdlog::level::level_enum spdlogLevel(unsigned level) {
    switch (level) {
    case VyrLogLevelError: return spdlog::level::err;
    case VyrLogLevelWarning: return spdlog::level::warn;
    case VyrLogLevelInfo: return spdlog::level::info;
    default: return spdlog::level::debug;
    }
}

// Lines logged by a handler while it handles a line go to the file only, so that a handler
// that logs cannot recurse without end.
thread_local int handlerDepth = 0;

std::optional<QByteArray> readWhole(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

}  // namespace

VyrLog& VyrLog::sharedObject() {
    // Never destroyed: threads may still log while the process exits.
    static VyrLog* log = new VyrLog();
    return *log;
}

QString VyrLog::defaultLogDirectory() {
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || !QDir::isAbsolutePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/Quillo");
}

void VyrLog::setLogDirectory(const QString& directory) {
    std::lock_guard lock(mutex_);
    const QString folder = QDir::cleanPath(QDir(directory).absolutePath());
    // A folder gets one run per process: starting it again would move this run's first lines
    // over the previous run's file, which support requests attach.
    if (!startedFolders_.isEmpty() && folder == directory_) return;
    if (startedFolders_.contains(folder)) {
        continueRun(folder);
        return;
    }
    startRun(folder);
}

QString VyrLog::logDirectory() const {
    std::lock_guard lock(mutex_);
    return directory_.isEmpty() ? defaultLogDirectory() : directory_;
}

QString VyrLog::currentLogFilePath() const {
    return logDirectory() + QLatin1Char('/') + QLatin1String(kCurrentName);
}

QString VyrLog::previousLogFilePath() const {
    return logDirectory() + QLatin1Char('/') + QLatin1String(kPreviousName);
}

// Called with the lock held.
void VyrLog::startRun(const QString& directory) {
    if (logger_) logger_->flush();
    logger_.reset();
    directory_ = directory;
    startedFolders_.insert(directory);

    // A directory of our own making is private to the user: log lines name files and pages.
    if (!QDir(directory).exists() && QDir().mkpath(directory))
        ::chmod(QFile::encodeName(directory).constData(), 0700);
    const QString current = directory + QLatin1Char('/') + QLatin1String(kCurrentName);
    const QString previous = directory + QLatin1Char('/') + QLatin1String(kPreviousName);
    if (QFile::exists(current)) {
        QFile::remove(previous);
        QFile::rename(current, previous);
    }
    openFile(current, true);
}

// Back to a folder this process logged to before: its lines go on in the same file.
void VyrLog::continueRun(const QString& directory) {
    if (logger_) logger_->flush();
    logger_.reset();
    directory_ = directory;
    openFile(directory + QLatin1Char('/') + QLatin1String(kCurrentName), false);
}

void VyrLog::openFile(const QString& current, bool truncate) {
    try {
        auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(
            QFile::encodeName(current).toStdString(), truncate);
        auto logger = std::make_shared<spdlog::logger>("quillo", std::move(sink));
        logger->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %s:%# %!: %v");
        logger->set_level(spdlog::level::trace);
        // Every line reaches the disk at once: the log is read after crashes.
        logger->flush_on(spdlog::level::trace);
        logger_ = std::move(logger);
    } catch (const std::exception& e) {
        // Without a file the handlers still get every line.
        std::fprintf(stderr, "Quillo: cannot open the log file %s: %s\n",
                     QFile::encodeName(current).constData(), e.what());
    }
}

std::shared_ptr<spdlog::logger> VyrLog::fileLogger() {
    std::lock_guard lock(mutex_);
    if (startedFolders_.isEmpty()) startRun(directory_.isEmpty() ? defaultLogDirectory() : directory_);
    return logger_;
}

void VyrLog::logLevel(unsigned level, const char* file, const char* function, unsigned line,
                      int context, const QString& message) {
    if (auto logger = fileLogger()) {
        const QByteArray text = message.toUtf8();
        logger->log(spdlog::source_loc{file ? file : "", static_cast<int>(line),
                                       function ? function : ""},
                    spdlogLevel(level), spdlog::string_view_t(text.constData(), text.size()));
    }
    if (handlerDepth > 0) return;
    const auto handlers = logHandler();
    ++handlerDepth;
    for (const auto& handler : handlers) {
        try {
            handler->logLevel(level, file, function, line, context, message);
        } catch (...) {
            // A failing handler must not take the caller down.
        }
    }
    --handlerDepth;
}

void VyrLog::logLevelFormat(unsigned level, const char* file, const char* function,
                            unsigned line, int context, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const QString message = QString::vasprintf(format, args);
    va_end(args);
    logLevel(level, file, function, line, context, message);
}

void VyrLog::logFatal(const std::exception& exception, const char* file, const char* function,
                      unsigned line, int context) {
    logLevel(VyrLogLevelError, file, function, line, context,
             QStringLiteral("Fatal: ") + QString::fromUtf8(exception.what()));
    flush();
}

void VyrLog::addLogHandler(std::shared_ptr<VyrLogHandler> handler) {
    if (!handler) return;
    std::lock_guard lock(mutex_);
    handlers_.push_back(std::move(handler));
}

void VyrLog::removeLogHandler(const VyrLogHandler* handler) {
    std::lock_guard lock(mutex_);
    std::erase_if(handlers_, [handler](const auto& h) { return h.get() == handler; });
}

std::vector<std::shared_ptr<VyrLogHandler>> VyrLog::logHandler() const {
    std::lock_guard lock(mutex_);
    return handlers_;
}

void VyrLog::flush() {
    std::shared_ptr<spdlog::logger> logger;
    {
        std::lock_guard lock(mutex_);
        logger = logger_;
    }
    if (logger) logger->flush();
    for (const auto& handler : logHandler()) handler->flush();
}

std::optional<QByteArray> VyrLog::dataOfCurrentLogFile() {
    std::shared_ptr<spdlog::logger> logger;
    {
        std::lock_guard lock(mutex_);
        if (startedFolders_.isEmpty()) return std::nullopt;
        logger = logger_;
    }
    if (!logger) return std::nullopt;
    logger->flush();
    return readWhole(currentLogFilePath());
}

std::optional<QByteArray> VyrLog::dataOfPreviousLogFile() const {
    return readWhole(previousLogFilePath());
}
