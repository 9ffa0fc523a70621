#pragma once

#include "Platform/Operation.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Platform {

class BlockOperation;
class OperationQueueCore;

// A queue that runs operations on a pool of worker threads: at most maxConcurrentOperationCount
// at once, each once it is ready (its dependencies finished, or it is cancelled), ready ones in
// the order they were added. All members may be called from any thread.
//
// Destroying the queue does not cancel or wait: operations still queued run to their end on the
// workers; observers are removed first.
class OperationQueue {
public:
    // The observable properties; observers are told with the property that changed.
    enum class Property { Operations, OperationCount, MaxConcurrentOperationCount, Suspended, Name };
    static const char* keyPath(Property property);

    // Called on the thread that made the change (the adding thread, or the worker whose
    // operation finished), possibly on several threads at once, with no lock of the queue held.
    using Observer = std::function<void(Property)>;
    using ObserverId = std::uint64_t;

    explicit OperationQueue(const QString& name = {});
    ~OperationQueue();
    OperationQueue(const OperationQueue&) = delete;
    OperationQueue& operator=(const OperationQueue&) = delete;

    QString name() const;
    void setName(const QString& name);
    // Values below 1 choose the number of processors.
    int maxConcurrentOperationCount() const;
    void setMaxConcurrentOperationCount(int count);
    // A suspended queue starts no operation; running ones go on.
    bool isSuspended() const;
    void setSuspended(bool suspended);

    // False (and nothing queued) for an operation that is already queued, running or finished.
    bool addOperation(const std::shared_ptr<Operation>& operation);
    std::shared_ptr<BlockOperation> addOperation(std::function<void()> block);

    // The unfinished operations, running or waiting, in queue order.
    std::vector<std::shared_ptr<Operation>> operations() const;
    std::size_t operationCount() const;
    void cancelAllOperations();
    // Blocks until no operation is left and every observer has been told so.
    void waitUntilAllOperationsAreFinished();

    ObserverId addObserver(Observer observer);
    // When it returns, the observer is not running on another thread and is never called again.
    void removeObserver(ObserverId id);

private:
    std::shared_ptr<OperationQueueCore> core_;
};

}  // namespace Platform
