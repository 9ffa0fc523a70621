/*
 * Moves an operation from Pending through Executing to Finished and tracks how many of its
 * dependencies are still unfinished. Finishing an operation lowers that count in each live
 * dependant, and the one that brings it to zero pokes the dependant's queue to schedule again. No
 * function here holds the mutexes of two operations at once, so operations linked in either
 * direction cannot deadlock on each other.
 */
#include "Platform/Operation.h"

#include "Platform/OperationQueueCore.h"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace Platform {

Operation::Operation() = default;
Operation::~Operation() = default;

void Operation::cancel() {
    // Only the first call gets past the exchange, so repeated cancels do not poke the queue again.
    if (cancelled_.exchange(true)) return;
    // A waiting operation is ready now: let its queue look again.
    if (state_.load() == State::Pending) poke();
}

bool Operation::isReady() const {
    return cancelled_.load() || unfinishedDependencies_.load() == 0;
}

void Operation::addDependency(const std::shared_ptr<Operation>& dependency) {
    if (!dependency || dependency.get() == this) return;
    {
        std::lock_guard lock(mutex_);
        if (state_.load() != State::Pending) return;
        if (std::find(dependencies_.begin(), dependencies_.end(), dependency) != dependencies_.end())
            return;
        dependencies_.push_back(dependency);
    }
    {
        // The dependency's lock decides whether it finishes before or after it learns of us.
        std::lock_guard lock(dependency->mutex_);
        // finish() sets Finished and takes the dependants under this same lock. Either we see
        // Finished and count nothing, or finish() finds us in the list and lowers the count raised
        // here.
        if (dependency->state_.load() == State::Finished) return;
        unfinishedDependencies_.fetch_add(1);
        dependency->dependants_.push_back(weak_from_this());
    }
}

void Operation::removeDependency(const std::shared_ptr<Operation>& dependency) {
    if (!dependency) return;
    {
        std::lock_guard lock(mutex_);
        auto it = std::find(dependencies_.begin(), dependencies_.end(), dependency);
        if (it == dependencies_.end()) return;
        dependencies_.erase(it);
    }
    bool wasWaiting = false;
    {
        std::lock_guard lock(dependency->mutex_);
        auto& list = dependency->dependants_;
        auto it = std::find_if(list.begin(), list.end(),
                               [this](const std::weak_ptr<Operation>& w) { return w.lock().get() == this; });
        if (it != list.end()) {
            list.erase(it);
            wasWaiting = true;
        }
    }
    // If finish() has already taken the list, we are no longer in it and dependencyFinished() does
    // the decrement; doing it here too would count one dependency twice. fetch_sub returns the old
    // value: going from 2 to 1 yields 2 and stays quiet, going from 1 to 0 yields 1 and pokes.
    if (wasWaiting && unfinishedDependencies_.fetch_sub(1) == 1) poke();
}

std::vector<std::shared_ptr<Operation>> Operation::dependencies() const {
    std::lock_guard lock(mutex_);
    return dependencies_;
}

bool Operation::claim() {
    State expected = State::Pending;
    // The exchange succeeds for one caller only, so main() cannot run twice when several threads
    // try to start the operation. Readiness is not tested here.
    return state_.compare_exchange_strong(expected, State::Executing);
}

void Operation::start() {
    if (claim()) run();
}

void Operation::run() {
    if (!isCancelled()) {
        try {
            main();
        } catch (const std::exception& e) {
            std::printf("Operation ended with an exception: %s\n", e.what());
        } catch (...) {
            std::printf("Operation ended with an exception\n");
        }
    }
    // Reached after cancellation and after an exception as well; otherwise dependants and threads
    // in waitUntilFinished() would wait forever.
    finish();
}

void Operation::finish() {
    releaseWork();
    std::shared_ptr<OperationQueueCore> queue = queue_.lock();
    std::vector<std::weak_ptr<Operation>> dependants;
    std::vector<std::shared_ptr<Operation>> dependencies;
    {
        // The state changes under the mutex that waitUntilFinished() holds while testing it, so a
        // waiter cannot miss the wake-up between its test and its sleep.
        std::lock_guard lock(mutex_);
        if (queue)
            queue->removeFinished(this, [this] { state_.store(State::Finished); });
        else
            state_.store(State::Finished);
        dependants.swap(dependants_);
        dependencies.swap(dependencies_);
    }
    finishedCondition_.notify_all();
    // Done after unlocking, since dependencyFinished() may lock the dependant's own mutex through
    // poke(). Dependants that no longer exist are skipped.
    for (auto& weak : dependants)
        if (auto dependant = weak.lock()) dependant->dependencyFinished();
    if (queue) queue->didRemoveFinished();
    // `dependencies` lets go of the finished operation's dependencies here, outside any lock.
}

void Operation::dependencyFinished() {
    if (unfinishedDependencies_.fetch_sub(1) == 1) poke();
}

void Operation::poke() {
    std::shared_ptr<OperationQueueCore> queue;
    {
        std::lock_guard lock(mutex_);
        queue = queue_.lock();
    }
    // Called with the mutex released, on a strong reference that keeps the queue alive for the
    // call. An operation without a queue has nothing to wake.
    if (queue) queue->schedule();
}

void Operation::waitUntilFinished() const {
    std::unique_lock lock(mutex_);
    finishedCondition_.wait(lock, [this] { return state_.load() == State::Finished; });
}

}  // namespace Platform
