#pragma once

#include "Platform/Operation.h"

#include <QString>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <mutex>

namespace Platform {

// The shared state behind an OperationQueue: the unfinished operations in queue order, the pool
// of worker threads and the observers. Workers hold it, so operations still queued when the
// queue object goes away run to their end.
class OperationQueueCore : public std::enable_shared_from_this<OperationQueueCore> {
public:
    using Observer = std::function<void(int property)>;

    OperationQueueCore();
    ~OperationQueueCore();

    bool add(const std::shared_ptr<Operation>& operation);
    std::vector<std::shared_ptr<Operation>> snapshot() const;
    std::size_t count() const;
    void waitUntilEmpty();

    QString name() const;
    void setName(const QString& name);
    int maxConcurrent() const;
    void setMaxConcurrent(int count);
    bool suspended() const;
    void setSuspended(bool suspended);

    std::uint64_t addObserver(Observer observer);
    void removeObserver(std::uint64_t id);
    void removeAllObservers();
    // Calls every observer on the calling thread, with no lock held.
    void notify(int property);

    // Wakes or adds a worker when an operation may have become ready.
    void schedule();
    // Called by a finishing operation with its own lock held: `markFinished` runs under the
    // queue's lock together with the removal, so snapshots never hold finished operations.
    void removeFinished(Operation* operation, const std::function<void()>& markFinished);
    // Called by the same operation afterwards, with no lock held: tells the observers.
    void didRemoveFinished();

private:
    struct ObserverEntry;

    void workerLoop();
    std::shared_ptr<Operation> takeReadyLocked();
    bool hasReadyLocked() const;
    void spawnLocked();

    mutable std::mutex mutex_;
    std::condition_variable workCondition_;
    std::condition_variable emptyCondition_;
    std::deque<std::shared_ptr<Operation>> operations_;
    QString name_;
    int maxConcurrent_;
    bool suspended_ = false;
    int executing_ = 0;
    int notifying_ = 0;
    int threads_ = 0;
    int idleThreads_ = 0;

    mutable std::mutex observerMutex_;
    std::list<std::shared_ptr<ObserverEntry>> observers_;
    std::uint64_t nextObserverId_ = 1;
};

}  // namespace Platform
