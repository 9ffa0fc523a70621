#pragma once

#include <functional>

namespace Platform {

// The main queue: the event loop of the main thread. Blocks sent here run on that thread in
// the order they arrive, whichever thread sends them.
//
// The main thread is the thread of the application object. Without one, it is the thread that
// made the first document manager (adoptMainThread()); until then no thread is. Without an
// application object there is no event loop to hop to: a block sent from another thread runs
// on the sending thread, but one at a time with every other block sent here (the main thread's
// own included), and counts as running on the main queue while it runs.
class MainQueue {
public:
    // True on the main thread, and inside every block run here.
    static bool isMainThread();

    // Makes the calling thread the main thread when there is no application object and no
    // main thread was decided yet; otherwise does nothing.
    static void adoptMainThread();

    // Queues the block and returns at once, also when called on the main thread. Without an
    // application object the block runs at once, as sync() runs it.
    static void async(std::function<void()> block);

    // Runs the block on the main thread and returns after it has run: at once when already
    // there, else after every block queued before it. An exception thrown by the block is
    // thrown again on the calling thread.
    static void sync(const std::function<void()>& block);
};

}  // namespace Platform
