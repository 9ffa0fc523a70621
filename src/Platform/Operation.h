#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace Platform {

class OperationQueueCore;

// One unit of work for an OperationQueue. An operation starts once every operation it depends on
// has finished (or at once when it is cancelled), runs main() unless it was cancelled before it
// started, and is finished afterwards. Operations are shared objects: create them with
// std::make_shared so that queues and dependants can hold them.
class Operation : public std::enable_shared_from_this<Operation> {
public:
    Operation();
    virtual ~Operation();
    Operation(const Operation&) = delete;
    Operation& operator=(const Operation&) = delete;

    // Marks the operation cancelled. A waiting operation then no longer waits for its
    // dependencies and finishes without running; a running one goes on, and its main() may
    // test isCancelled() to stop early.
    void cancel();
    bool isCancelled() const { return cancelled_.load(); }
    bool isExecuting() const { return state_.load() == State::Executing; }
    bool isFinished() const { return state_.load() == State::Finished; }
    // Cancelled, or every dependency finished.
    bool isReady() const;

    // Dependencies must be added before the operation starts; a dependency that is already
    // finished is recorded but makes nothing wait. Cycles are the caller's fault (they never run).
    void addDependency(const std::shared_ptr<Operation>& dependency);
    void removeDependency(const std::shared_ptr<Operation>& dependency);
    // The dependencies added; released when the operation has finished, so that long chains of
    // waiting operations do not keep every earlier one alive.
    std::vector<std::shared_ptr<Operation>> dependencies() const;

    // Runs the operation on the calling thread unless it has already started: main() unless it
    // is cancelled, then finished. Queues call it on their workers.
    void start();
    // Blocks until the operation has finished. Never call it from the operation's own main().
    void waitUntilFinished() const;

protected:
    virtual void main() = 0;
    // Called once the operation is done with its work, just before it counts as finished
    // (also when it never ran): the place to let go of captured state.
    virtual void releaseWork() {}

private:
    friend class OperationQueueCore;
    enum class State { Pending, Executing, Finished };

    // Pending -> Executing, exactly once; false when someone else started it.
    bool claim();
    void run();
    void finish();
    void dependencyFinished();
    void poke();

    std::atomic<State> state_{State::Pending};
    std::atomic<bool> cancelled_{false};
    std::atomic<int> unfinishedDependencies_{0};
    std::atomic<bool> queued_{false};

    mutable std::mutex mutex_;
    mutable std::condition_variable finishedCondition_;
    std::vector<std::shared_ptr<Operation>> dependencies_;
    std::vector<std::weak_ptr<Operation>> dependants_;
    std::weak_ptr<OperationQueueCore> queue_;
};

}  // namespace Platform
