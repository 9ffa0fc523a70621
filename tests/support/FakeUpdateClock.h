#pragma once

#include "Kit/Update/UpdateClock.h"

#include <QDateTime>

#include <functional>
#include <optional>

namespace fixtures {

// The update schedule's clock under the test's hand: time moves only by advance(), and what
// falls due fires then, on the calling thread.
class FakeUpdateClock : public UpdateClock {
public:
    explicit FakeUpdateClock(QDateTime start = QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC))
        : now_(start) {}

    QDateTime now() const override { return now_; }
    void schedule(qint64 milliseconds, std::function<void()> fire) override {
        due_ = now_.addMSecs(milliseconds);
        fire_ = std::move(fire);
    }
    void cancel() override {
        due_.reset();
        fire_ = nullptr;
    }

    void advance(double seconds) {
        now_ = now_.addMSecs(qint64(seconds * 1000));
        if (due_ && *due_ <= now_ && fire_) {
            auto fire = std::move(fire_);
            fire_ = nullptr;
            due_.reset();
            fire();
        }
    }
    bool isScheduled() const { return due_.has_value(); }
    // Seconds from now until the scheduled call.
    double secondsUntilDue() const { return due_ ? now_.msecsTo(*due_) / 1000.0 : -1; }

private:
    QDateTime now_;
    std::optional<QDateTime> due_;
    std::function<void()> fire_;
};

}  // namespace fixtures
