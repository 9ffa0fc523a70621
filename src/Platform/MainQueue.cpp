#include "Platform/MainQueue.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

namespace Platform {
namespace {

// Without an application object: the decided main thread, and the lock that lets one block
// run at a time.
std::atomic<std::thread::id> g_mainThread{};
std::recursive_mutex g_steps;
thread_local int t_stepDepth = 0;

// A block run without an event loop: on the calling thread, alone, as a main step.
void runAlone(const std::function<void()>& block) {
    std::lock_guard lock(g_steps);
    struct Depth {
        Depth() { ++t_stepDepth; }
        ~Depth() { --t_stepDepth; }
    } depth;
    block();
}

}  // namespace

bool MainQueue::isMainThread() {
    if (QCoreApplication* app = QCoreApplication::instance())
        return QThread::currentThread() == app->thread();
    if (t_stepDepth > 0) return true;
    const std::thread::id main = g_mainThread.load();
    return main != std::thread::id() && main == std::this_thread::get_id();
}

void MainQueue::adoptMainThread() {
    if (QCoreApplication::instance()) return;
    std::thread::id none;
    g_mainThread.compare_exchange_strong(none, std::this_thread::get_id());
}

void MainQueue::async(std::function<void()> block) {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) {
        runAlone(block);
        return;
    }
    // Queued calls to one receiver are delivered in the order they were posted.
    QMetaObject::invokeMethod(app, std::move(block), Qt::QueuedConnection);
}

void MainQueue::sync(const std::function<void()>& block) {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) {
        runAlone(block);
        return;
    }
    if (QThread::currentThread() == app->thread()) {
        block();
        return;
    }
    std::exception_ptr failure;
    QMetaObject::invokeMethod(
        app,
        [&block, &failure] {
            try {
                block();
            } catch (...) {
                // An exception must not unwind through the event loop of the main thread.
                failure = std::current_exception();
            }
        },
        Qt::BlockingQueuedConnection);
    if (failure) std::rethrow_exception(failure);
}

}  // namespace Platform
