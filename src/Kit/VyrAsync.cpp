/*
 * Queues blocks on a pool of its own and keeps their exceptions from leaving the worker thread.
 */
#include "Kit/VyrAsync.h"

#include "Kit/VyrLog.h"

#include <QThreadPool>

#include <algorithm>

namespace {

QThreadPool& pool() {
    // Made at first use and never deleted, so no destructor waits for running blocks at exit.
    static QThreadPool* threads = [] {
        auto* p = new QThreadPool();
        // One core still gives 2 threads, three give 3, sixteen give 4.
        p->setMaxThreadCount(std::clamp(QThread::idealThreadCount(), 2, 4));
        return p;
    }();
    return *threads;
}

}  // namespace

void VyrAsync::async(std::function<void()> block) {
    if (!block) return;
    pool().start([block = std::move(block)] {
        try {
            block();
        } catch (const std::exception& e) {
            VYR_LOG_FATAL(e);
        } catch (...) {
            VYR_LOG_ERROR(QStringLiteral("Unknown exception in a background block"));
        }
    });
}

bool VyrAsync::waitForDone(int msecs) {
    return pool().waitForDone(msecs);
}

int VyrAsync::maxThreadCount() {
    return pool().maxThreadCount();
}
