#pragma once

#include <functional>

namespace Platform {

// The main queue: the event loop of the thread that owns the application object. Blocks sent
// here run on that thread in the order they arrive, whichever thread sends them.
// Without an application object there is no event loop to hop to: every thread counts as the
// main thread and blocks run inline.
class MainQueue {
public:
    // True on the thread of the application object (and so inside every block run here).
    static bool isMainThread();

    // Queues the block and returns at once, also when called on the main thread.
    static void async(std::function<void()> block);

    // Runs the block on the main thread and returns after it has run: at once when already
    // there, else after every block queued before it. An exception thrown by the block is
    // thrown again on the calling thread.
    static void sync(const std::function<void()>& block);
};

}  // namespace Platform
