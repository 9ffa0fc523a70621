#pragma once

#include <QDateTime>
#include <QTimer>

#include <functional>

// The time and the one timer of the update schedule, so that tests can move time on.
class UpdateClock {
public:
    virtual ~UpdateClock() = default;
    virtual QDateTime now() const = 0;
    // Calls `fire` once on the main thread after `milliseconds`, in place of whatever was
    // scheduled before.
    virtual void schedule(qint64 milliseconds, std::function<void()> fire) = 0;
    virtual void cancel() = 0;
};

// Wall-clock time and a Qt timer.
class SystemUpdateClock : public UpdateClock {
public:
    SystemUpdateClock();
    QDateTime now() const override;
    void schedule(qint64 milliseconds, std::function<void()> fire) override;
    void cancel() override;

private:
    QTimer timer_;
    std::function<void()> fire_;
};
