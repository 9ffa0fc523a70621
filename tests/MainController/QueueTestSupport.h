/*
 * Lets a test look at what the code under test logs. A ScopedLogProbe registers a LogProbe with
 * the shared log when it is built and removes it when it goes, so a test sees the lines logged in
 * between. Tasks log from worker threads while the test reads, so the lines are kept behind a
 * mutex.
 */
#pragma once

#include "Kit/VyrLog.h"
#include "Kit/VyrLogHandler.h"
#include "support/Gate.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <mutex>
#include <vector>

namespace queuetest {

struct LogLine {
    unsigned level;
    QString message;
};

// Collects every log line while it lives; the log itself writes into a folder of the test's own.
class LogProbe : public VyrLogHandler {
public:
    void logLevel(unsigned level, const char*, const char*, unsigned, int,
                  const QString& message) override {
        std::lock_guard lock(mutex_);
        lines_.push_back({level, message});
    }
    std::vector<LogLine> lines() const {
        std::lock_guard lock(mutex_);
        // A copy, so that callers can walk the lines without the lock while tasks go on logging.
        return lines_;
    }
    // Index of the first line with this level and message, -1 when none.
    int indexOf(unsigned level, const QString& message) const {
        auto all = lines();
        // Lines are only ever appended, so an index stays valid and comparing two of them tells
        // which line was logged first.
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i].level == level && all[i].message == message) return int(i);
        return -1;
    }
    bool contains(const QString& message) const {
        for (const auto& line : lines())
            if (line.message == message) return true;
        return false;
    }

private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
};

class ScopedLogProbe {
public:
    ScopedLogProbe() : probe_(std::make_shared<LogProbe>()) {
        // Both statics are set up once per process, the folder before the log is pointed at it.
        // The folder has to outlive the single probe, because the log keeps writing there between
        // tests.
        static QTemporaryDir logDir;
        static bool once = [] {
            VyrLog::sharedObject().setLogDirectory(logDir.path());
            return true;
        }();
        (void)once;
        VyrLog::sharedObject().addLogHandler(probe_);
    }
    ~ScopedLogProbe() { VyrLog::sharedObject().removeLogHandler(probe_.get()); }
    LogProbe& operator*() const { return *probe_; }
    LogProbe* operator->() const { return probe_.get(); }

private:
    std::shared_ptr<LogProbe> probe_;
};

using fixtures::Gate;

}  // namespace queuetest
