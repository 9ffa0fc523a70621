/*
 * Sets a flag when a time limit passes, using one background thread for all limits. A MuDeadline
 * registers its flag and deadline on construction and withdraws them on destruction, both under
 * the watchdog's lock. The thread sleeps until the nearest deadline and raises the flags that are
 * due.
 */
#include "Platform/MuDeadline.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace Platform {
namespace {

using Clock = std::chrono::steady_clock;

struct Watch {
    int* abort;
    Clock::time_point deadline;
};

// One watchdog thread for the process, started with the first deadline. It lives as long as
// the process: the registry is never destroyed, so no exit-time order matters.
struct Watchdog {
    std::mutex lock;
    std::condition_variable changed;
    std::vector<Watch> watches;

    Watchdog() {
        std::thread([this] { run(); }).detach();
    }

    void run() {
        std::unique_lock guard(lock);
        for (;;) {
            if (watches.empty()) {
                changed.wait(guard);
                continue;
            }
            const Clock::time_point now = Clock::now();
            Clock::time_point next = Clock::time_point::max();
            for (const Watch& watch : watches) {
                // A due watch stays listed and is set again on later passes, but no longer counts
                // towards the next wake-up.
                if (watch.deadline <= now)
                    __atomic_store_n(watch.abort, 1, __ATOMIC_RELAXED);
                else
                    next = std::min(next, watch.deadline);
            }
            if (next == Clock::time_point::max())
                changed.wait(guard);
            else
                changed.wait_until(guard, next);
        }
    }
};

Watchdog& watchdog() {
    static Watchdog* instance = new Watchdog;
    return *instance;
}

}  // namespace

MuDeadline::MuDeadline(int* abort, double seconds) : m_abort(abort) {
    Watchdog& dog = watchdog();
    const auto limit = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(seconds));
    std::lock_guard guard(dog.lock);
    dog.watches.push_back({abort, Clock::now() + limit});
    // The new deadline may be nearer than the one the thread sleeps towards, say 5 s against 30 s.
    dog.changed.notify_one();
}

// Once this returns the watchdog no longer writes to the flag, so the flag must outlive the object
// but may go right after it.
MuDeadline::~MuDeadline() {
    Watchdog& dog = watchdog();
    std::lock_guard guard(dog.lock);
    auto& watches = dog.watches;
    watches.erase(std::remove_if(watches.begin(), watches.end(),
                                 [this](const Watch& w) { return w.abort == m_abort; }),
                  watches.end());
}

// Reads the flag itself, so it is true whoever set it.
bool MuDeadline::expired() const { return __atomic_load_n(m_abort, __ATOMIC_RELAXED); }

}  // namespace Platform
