/*
 * Collects what goes through the shared log between construction and destruction, so that a test
 * can search it afterwards. The handler that receives the lines is shared with the log and guards
 * its list with a mutex, so lines may arrive from another thread while the test reads.
 */
#pragma once

#include "Kit/VyrLog.h"

#include <QStringList>

#include <memory>
#include <mutex>

namespace fixtures {

// Keeps the log's lines while it lives.
class LogRecorder {
public:
    struct Line {
        unsigned level;
        QString message;
    };

    LogRecorder() : handler_(std::make_shared<Handler>()) {
        VyrLog::sharedObject().addLogHandler(handler_);
    }
    ~LogRecorder() { VyrLog::sharedObject().removeLogHandler(handler_.get()); }

    // Returns a copy made under the lock. The searches below go through that copy and hold no lock
    // meanwhile.
    QList<Line> lines() const {
        std::lock_guard lock(handler_->mutex);
        return handler_->lines;
    }
    QStringList messages() const {
        QStringList all;
        for (const Line& l : lines()) all << l.message;
        return all;
    }
    bool contains(const QString& part) const {
        for (const Line& l : lines())
            if (l.message.contains(part)) return true;
        return false;
    }
    // Counts whole messages that are equal, whereas contains() is satisfied with a part.
    int count(const QString& message) const {
        int n = 0;
        for (const Line& l : lines()) n += l.message == message ? 1 : 0;
        return n;
    }

private:
    struct Handler : VyrLogHandler {
        void logLevel(unsigned level, const char*, const char*, unsigned, int,
                      const QString& message) override {
            std::lock_guard lock(mutex);
            lines.push_back({level, message});
        }
        mutable std::mutex mutex;
        QList<Line> lines;
    };
    std::shared_ptr<Handler> handler_;
};

}  // namespace fixtures
