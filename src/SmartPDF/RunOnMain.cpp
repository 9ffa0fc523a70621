/*
 * Passes the main-thread test and synchronous blocks on to Platform::MainQueue.
 */
#include "SmartPDF/RunOnMain.h"

#include "Platform/MainQueue.h"

bool isMainQueue() {
    return Platform::MainQueue::isMainThread();
}

void runOnMain(const std::function<void()>& block) {
    Platform::MainQueue::sync(block);
}
