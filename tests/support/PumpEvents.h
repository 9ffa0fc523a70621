#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>

#include <functional>

namespace fixtures {

// Runs the main thread's event loop until `done` holds or the time is up; answers `done()`.
// Tests whose worker threads wait for the main thread must keep it serving events like this.
inline bool pumpEventsUntil(const std::function<bool()>& done, int timeoutMs = 10000) {
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Delivers every event queued so far.
inline void drainEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace fixtures
