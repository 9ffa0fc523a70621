#pragma once

#include <functional>

// Runs blocks later on a small pool of background threads shared by the process.
class VyrAsync {
public:
    // Returns at once; `block` runs on a pool thread. An exception it throws is logged.
    static void async(std::function<void()> block);
    // Waits until every queued block ran; false when `msecs` passed first (-1: no limit).
    static bool waitForDone(int msecs = -1);
    static int maxThreadCount();
};
