#pragma once

#include <functional>

// The main thread as a queue: the application object's thread, whose event loop runs blocks
// handed over from other threads.
class VyrQueue {
public:
    // Runs `block` on the main thread. With async false the call returns after the block ran
    // (at once, inline, when already on the main thread) and an exception of the block is
    // rethrown here; with async true it returns at once.
    static void main(std::function<void()> block, bool async = false);
    static bool isMain();
};
