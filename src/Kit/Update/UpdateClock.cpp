/*
 * Holds one pending callback and one single-shot timer, which schedule() replaces and cancel()
 * drops together.
 */
#include "Kit/Update/UpdateClock.h"

#include <algorithm>
#include <limits>

SystemUpdateClock::SystemUpdateClock() {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        // Moved out before the call, because the callback may schedule() again and its new fire_
        // must not be cleared.
        auto fire = std::move(fire_);
        fire_ = nullptr;
        if (fire) fire();
    });
}

QDateTime SystemUpdateClock::now() const {
    return QDateTime::currentDateTimeUtc();
}

void SystemUpdateClock::schedule(qint64 milliseconds, std::function<void()> fire) {
    fire_ = std::move(fire);
    // Longer waits are cut to the largest int, about 24.8 days.
    const qint64 clamped = std::clamp<qint64>(milliseconds, 0, std::numeric_limits<int>::max());
    timer_.start(std::chrono::milliseconds(clamped));
}

void SystemUpdateClock::cancel() {
    timer_.stop();
    fire_ = nullptr;
}
