#pragma once

#include "Kit/VyrLog.h"
#include "Kit/VyrLogHandler.h"

#include <QString>

#include <memory>
#include <mutex>
#include <vector>

namespace fixtures {

// Collects the log's lines while it lives; where the log writes is left as the test set it.
class LogCapture {
public:
    LogCapture() : handler_(std::make_shared<Handler>()) {
        VyrLog::sharedObject().addLogHandler(handler_);
    }
    ~LogCapture() { VyrLog::sharedObject().removeLogHandler(handler_.get()); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Whether a line of that level starts with the text.
    bool has(unsigned level, const QString& start) const {
        std::lock_guard lock(handler_->mutex);
        for (const auto& [lineLevel, message] : handler_->lines)
            if (lineLevel == level && message.startsWith(start)) return true;
        return false;
    }
    // The first line of that level that starts with the text; empty when none.
    QString line(unsigned level, const QString& start) const {
        std::lock_guard lock(handler_->mutex);
        for (const auto& [lineLevel, message] : handler_->lines)
            if (lineLevel == level && message.startsWith(start)) return message;
        return {};
    }

private:
    struct Handler : VyrLogHandler {
        void logLevel(unsigned level, const char*, const char*, unsigned, int,
                      const QString& message) override {
            std::lock_guard lock(mutex);
            lines.emplace_back(level, message);
        }
        mutable std::mutex mutex;
        std::vector<std::pair<unsigned, QString>> lines;
    };
    std::shared_ptr<Handler> handler_;
};

}  // namespace fixtures
