/*
 * Registers a handler with the shared VyrLog for the lifetime of a LogProbe object and keeps the
 * messages of one level for a test to read.
 */
#pragma once

#include <QString>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Kit/VyrLog.h"
#include "Kit/VyrLogHandler.h"

// Collects the log's lines of one level while it lives.
class LogProbe {
public:
    explicit LogProbe(unsigned level = VyrLogLevelWarning)
        : handler_(std::make_shared<Handler>(level)) {
        VyrLog::sharedObject().addLogHandler(handler_);
    }
    // Removal goes by the raw pointer, while handler_ keeps the handler alive until after this
    // call.
    ~LogProbe() { VyrLog::sharedObject().removeLogHandler(handler_.get()); }
    // A copy would share the handler, and the first of the two destroyed would unregister it for
    // both.
    LogProbe(const LogProbe&) = delete;
    LogProbe& operator=(const LogProbe&) = delete;

    // Returns a copy made under the lock, so lines logged later don't disturb a caller's loop.
    std::vector<std::string> lines() const {
        std::lock_guard lock(handler_->mutex);
        return handler_->lines;
    }
    std::string all() const {
        std::string text;
        for (const auto& line : lines()) text += line + "\n";
        return text;
    }

private:
    struct Handler : VyrLogHandler {
        explicit Handler(unsigned l) : level(l) {}
        void logLevel(unsigned l, const char*, const char*, unsigned, int,
                      const QString& message) override {
            std::lock_guard lock(mutex);
            // Keeps exactly this level; more severe messages are dropped too.
            if (l == level) lines.push_back(message.toStdString());
        }
        unsigned level;
        mutable std::mutex mutex;
        std::vector<std::string> lines;
    };
    std::shared_ptr<Handler> handler_;
};
