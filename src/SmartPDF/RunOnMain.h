#pragma once

#include <functional>

// The main steps of the engine: every change of a document is made on the main thread,
// whichever thread asks for it. The main thread is the application object's; without one it
// is the thread that made the first document manager, and main steps asked for on other
// threads run there one at a time (see Platform::MainQueue).

// True when the calling code runs on the main thread, and so inside every block run on the
// main queue.
bool isMainQueue();

// Runs the block on the main thread and returns after it has run. On the main thread it runs
// at once, so nested main steps never wait for themselves; from another thread the caller waits
// until the main thread has run every block queued before this one, and then this one.
void runOnMain(const std::function<void()>& block);
