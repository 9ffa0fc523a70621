/*
 * Runs queued operations on detached worker threads that share one list under mutex_. Adding an
 * operation or changing a setting may start a worker through spawnLocked and wakes the idle ones;
 * workerLoop then claims the first ready operation and runs it with the lock released. A finishing
 * operation leaves through removeFinished and then didRemoveFinished, and waitUntilEmpty watches
 * the counters these two and the workers keep. Observers have a separate mutex and are called with
 * no lock held, so they may call back into the queue.
 */
#include "Platform/OperationQueueCore.h"

#include "Platform/OperationQueue.h"

#include <algorithm>
#include <chrono>
#include <system_error>
#include <thread>

namespace Platform {

// An observer may be called from several threads at once; removing it waits for the calls in
// flight, except a call on the removing thread itself (an observer that removes itself).
struct OperationQueueCore::ObserverEntry {
    std::uint64_t id = 0;
    Observer function;
    std::mutex mutex;
    std::condition_variable idle;
    int inFlight = 0;
    bool removed = false;
};

namespace {

// How long an idle worker waits for work before its thread ends.
constexpr auto kIdleTimeout = std::chrono::seconds(5);

// The observers this thread is inside at the moment, one item per nested call, so removeObserver
// can tell its own calls from those of other threads.
thread_local std::vector<const void*> t_observersInCall;

int defaultMaxConcurrent() {
    unsigned n = std::thread::hardware_concurrency();
    // The library reports 0 when it can't tell the number of processors.
    return n == 0 ? 4 : int(n);
}

}  // namespace

OperationQueueCore::OperationQueueCore() : maxConcurrent_(defaultMaxConcurrent()) {}
OperationQueueCore::~OperationQueueCore() = default;

bool OperationQueueCore::add(const std::shared_ptr<Operation>& operation) {
    if (!operation || operation->state_.load() != Operation::State::Pending) return false;
    bool expected = false;
    // Of two threads adding the same operation at once, the one that flips the flag goes on and
    // the other gets false.
    if (!operation->queued_.compare_exchange_strong(expected, true)) return false;
    {
        // This lock is released before mutex_ is taken. A finishing operation holds its own lock
        // while removeFinished takes mutex_, so nesting them the other way round here could
        // deadlock.
        std::lock_guard lock(operation->mutex_);
        operation->queue_ = weak_from_this();
    }
    {
        std::lock_guard lock(mutex_);
        // Started and finished by hand in the meantime: nothing left to queue.
        if (operation->state_.load() == Operation::State::Finished) return false;
        operations_.push_back(operation);
        spawnLocked();
    }
    workCondition_.notify_all();
    notify(int(OperationQueue::Property::Operations));
    notify(int(OperationQueue::Property::OperationCount));
    return true;
}

std::vector<std::shared_ptr<Operation>> OperationQueueCore::snapshot() const {
    std::lock_guard lock(mutex_);
    return {operations_.begin(), operations_.end()};
}

std::size_t OperationQueueCore::count() const {
    std::lock_guard lock(mutex_);
    return operations_.size();
}

void OperationQueueCore::waitUntilEmpty() {
    std::unique_lock lock(mutex_);
    // An empty list is not enough: removeFinished takes an operation off before its observers are
    // told, which notifying_ covers, and executing_ counts a worker until run() has returned. For
    // the same reason an operation running on this queue must not wait here, as it would wait for
    // itself.
    emptyCondition_.wait(lock,
                         [this] { return operations_.empty() && executing_ == 0 && notifying_ == 0; });
}

QString OperationQueueCore::name() const {
    std::lock_guard lock(mutex_);
    return name_;
}

void OperationQueueCore::setName(const QString& name) {
    {
        std::lock_guard lock(mutex_);
        name_ = name;
    }
    notify(int(OperationQueue::Property::Name));
}

int OperationQueueCore::maxConcurrent() const {
    std::lock_guard lock(mutex_);
    return maxConcurrent_;
}

void OperationQueueCore::setMaxConcurrent(int count) {
    {
        std::lock_guard lock(mutex_);
        maxConcurrent_ = count < 1 ? defaultMaxConcurrent() : count;
        // Starts one worker at most. After a raise from 1 to 4 the pool grows step by step, as
        // each worker that takes an operation calls spawnLocked again.
        spawnLocked();
    }
    workCondition_.notify_all();
    notify(int(OperationQueue::Property::MaxConcurrentOperationCount));
}

bool OperationQueueCore::suspended() const {
    std::lock_guard lock(mutex_);
    return suspended_;
}

void OperationQueueCore::setSuspended(bool suspended) {
    {
        std::lock_guard lock(mutex_);
        // Setting the same value again tells no observer.
        if (suspended_ == suspended) return;
        suspended_ = suspended;
        spawnLocked();
    }
    workCondition_.notify_all();
    notify(int(OperationQueue::Property::Suspended));
}

std::uint64_t OperationQueueCore::addObserver(Observer observer) {
    auto entry = std::make_shared<ObserverEntry>();
    entry->function = std::move(observer);
    std::lock_guard lock(observerMutex_);
    entry->id = nextObserverId_++;
    observers_.push_back(entry);
    return entry->id;
}

void OperationQueueCore::removeObserver(std::uint64_t id) {
    std::shared_ptr<ObserverEntry> entry;
    {
        std::lock_guard lock(observerMutex_);
        auto it = std::find_if(observers_.begin(), observers_.end(),
                               [id](const auto& e) { return e->id == id; });
        if (it == observers_.end()) return;
        entry = *it;
        observers_.erase(it);
    }
    // An observer that removes itself has one call on this thread, so own is 1; waiting for zero
    // calls would then block forever.
    int own = int(std::count(t_observersInCall.begin(), t_observersInCall.end(), entry.get()));
    std::unique_lock lock(entry->mutex);
    // Set under the entry's mutex: a notify that copied the entry earlier either sees the flag and
    // skips it, or has already counted itself in inFlight and is waited for.
    entry->removed = true;
    entry->idle.wait(lock, [&] { return entry->inFlight <= own; });
}

void OperationQueueCore::removeAllObservers() {
    // The ids are copied first because removeObserver locks observerMutex_ itself, and that mutex
    // is not recursive.
    std::vector<std::uint64_t> ids;
    {
        std::lock_guard lock(observerMutex_);
        for (const auto& e : observers_) ids.push_back(e->id);
    }
    for (auto id : ids) removeObserver(id);
}

void OperationQueueCore::notify(int property) {
    std::vector<std::shared_ptr<ObserverEntry>> entries;
    {
        std::lock_guard lock(observerMutex_);
        // The copy lets an observer add or remove observers during its call, and keeps the entries
        // alive until the loop is done.
        entries.assign(observers_.begin(), observers_.end());
    }
    for (const auto& entry : entries) {
        {
            std::lock_guard lock(entry->mutex);
            if (entry->removed) continue;
            ++entry->inFlight;
        }
        t_observersInCall.push_back(entry.get());
        entry->function(property);
        t_observersInCall.pop_back();
        std::lock_guard lock(entry->mutex);
        // A remover inside its own call waits for a count above zero. With two calls in flight and
        // one of them removing the observer, the other brings the count to 1, and the test of
        // removed is what wakes the remover.
        if (--entry->inFlight == 0 || entry->removed) entry->idle.notify_all();
    }
}

void OperationQueueCore::schedule() {
    {
        std::lock_guard lock(mutex_);
        spawnLocked();
    }
    workCondition_.notify_all();
}

void OperationQueueCore::removeFinished(Operation* operation,
                                        const std::function<void()>& markFinished) {
    std::lock_guard lock(mutex_);
    markFinished();
    auto it = std::find_if(operations_.begin(), operations_.end(),
                           [operation](const auto& op) { return op.get() == operation; });
    if (it != operations_.end()) operations_.erase(it);
    // Raised under the same lock as the removal, so no waiter sees an empty queue before the
    // observers are told. Each call needs one didRemoveFinished after it, or waitUntilEmpty blocks
    // forever.
    ++notifying_;
}

void OperationQueueCore::didRemoveFinished() {
    notify(int(OperationQueue::Property::Operations));
    notify(int(OperationQueue::Property::OperationCount));
    {
        std::lock_guard lock(mutex_);
        --notifying_;
    }
    emptyCondition_.notify_all();
}

bool OperationQueueCore::hasReadyLocked() const {
    // Claims nothing, so it can serve as a wait condition; a worker it wakes may still find the
    // operation taken.
    if (suspended_ || executing_ >= maxConcurrent_) return false;
    return std::any_of(operations_.begin(), operations_.end(), [](const auto& op) {
        return op->state_.load() == Operation::State::Pending && op->isReady();
    });
}

std::shared_ptr<Operation> OperationQueueCore::takeReadyLocked() {
    if (suspended_ || executing_ >= maxConcurrent_) return nullptr;
    for (const auto& op : operations_)
        if (op->state_.load() == Operation::State::Pending && op->isReady() && op->claim()) return op;
    return nullptr;
}

// A new worker only when none is idle, up to the limit; idle workers are woken by the caller.
void OperationQueueCore::spawnLocked() {
    if (idleThreads_ > 0 || threads_ >= maxConcurrent_ || !hasReadyLocked()) return;
    // Counted before the thread exists, so that another caller getting the lock next already sees
    // it against the limit.
    ++threads_;
    try {
        // Nobody joins the thread; its shared pointer keeps the core alive until the loop ends.
        std::thread([core = shared_from_this()] { core->workerLoop(); }).detach();
    } catch (const std::system_error&) {
        --threads_;  // the workers there are will take the work
    }
}

void OperationQueueCore::workerLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // With four threads and a new limit of two, the first two to get here leave, each lowering
        // threads_ before it gives up the lock.
        if (threads_ > maxConcurrent_) break;  // the limit went down
        std::shared_ptr<Operation> op = takeReadyLocked();
        if (!op) {
            ++idleThreads_;
            bool woken = workCondition_.wait_for(lock, kIdleTimeout, [this] {
                return threads_ > maxConcurrent_ || hasReadyLocked();
            });
            --idleThreads_;
            // False means the time ran out with still nothing to do, so the thread ends.
            if (!woken) break;
            continue;
        }
        ++executing_;
        spawnLocked();  // more ready work than workers: grow the pool
        lock.unlock();
        op->run();
        // Dropped while the lock is free, since the last reference may run the operation's
        // destructor, and before executing_ falls, so a waiter doesn't return while the worker
        // still holds it.
        op.reset();
        lock.lock();
        --executing_;
        // didRemoveFinished may have woken the waiters while executing_ still counted this worker,
        // so they must be woken again.
        emptyCondition_.notify_all();
    }
    --threads_;
}

}  // namespace Platform
