#include "Platform/WorkerPool.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace Platform {
namespace {

constexpr int kMaxThreads = 8;

// Never destroyed: its threads may still run while the process ends.
QThreadPool& pool() {
    static QThreadPool* threads = [] {
        auto* p = new QThreadPool();
        p->setMaxThreadCount(std::clamp(QThread::idealThreadCount(), 1, kMaxThreads));
        return p;
    }();
    return *threads;
}

// One parallelFor call. Helpers that start after the caller has finished do nothing: the work
// they would call may be gone with the caller's frame.
struct Split {
    std::atomic<std::size_t> next{1};  // the first is the caller's
    std::size_t count = 0;
    const std::function<void(std::size_t)>* work = nullptr;
    std::mutex mutex;
    std::condition_variable idle;
    int busy = 0;
    bool closed = false;

    void take() {
        for (std::size_t i = next++; i < count; i = next++) (*work)(i);
    }
    void help() {
        {
            std::lock_guard lock(mutex);
            if (closed) return;
            ++busy;
        }
        take();
        {
            std::lock_guard lock(mutex);
            --busy;
        }
        idle.notify_all();
    }
    void finish() {
        (*work)(0);
        take();
        std::unique_lock lock(mutex);
        closed = true;
        idle.wait(lock, [this] { return busy == 0; });
    }
};

}  // namespace

void WorkerPool::parallelFor(std::size_t count, const std::function<void(std::size_t)>& work,
                             int helpers) {
    if (count == 0) return;
    auto split = std::make_shared<Split>();
    split->count = count;
    split->work = &work;
    const int wanted = std::clamp(helpers, 0, int(std::min<std::size_t>(count - 1, kMaxThreads)));
    for (int h = 0; h < wanted; ++h) pool().start([split] { split->help(); });
    split->finish();
}

void WorkerPool::run(std::function<void()> block) {
    if (block) pool().start(std::move(block));
}

int WorkerPool::maxThreadCount() {
    return pool().maxThreadCount();
}

}  // namespace Platform
