/*
 * Puts a plain public interface over a shared OperationQueueCore, which holds the operations, the
 * worker threads and the observers. Calls go straight to the core, which does its own locking, so
 * this class keeps no state beyond the pointer. Workers hold the core too, so it can outlive the
 * queue object, and the destructor therefore has to cut the observers off.
 */
#include "Platform/OperationQueue.h"

#include "Platform/BlockOperation.h"
#include "Platform/OperationQueueCore.h"

namespace Platform {

const char* OperationQueue::keyPath(Property property) {
    switch (property) {
    case Property::Operations: return "operations";
    case Property::OperationCount: return "operationCount";
    case Property::MaxConcurrentOperationCount: return "maxConcurrentOperationCount";
    case Property::Suspended: return "suspended";
    case Property::Name: return "name";
    }
    // Reached just for a value outside the enumeration, which a cast from int can produce.
    return "";
}

OperationQueue::OperationQueue(const QString& name) : core_(std::make_shared<OperationQueueCore>()) {
    if (!name.isEmpty()) core_->setName(name);
}

// Waits for observer calls in flight on other threads, so what an observer captured may be freed
// once the queue is gone.
OperationQueue::~OperationQueue() { core_->removeAllObservers(); }

QString OperationQueue::name() const { return core_->name(); }
void OperationQueue::setName(const QString& name) { core_->setName(name); }
int OperationQueue::maxConcurrentOperationCount() const { return core_->maxConcurrent(); }
void OperationQueue::setMaxConcurrentOperationCount(int count) { core_->setMaxConcurrent(count); }
bool OperationQueue::isSuspended() const { return core_->suspended(); }
void OperationQueue::setSuspended(bool suspended) { core_->setSuspended(suspended); }

bool OperationQueue::addOperation(const std::shared_ptr<Operation>& operation) {
    return core_->add(operation);
}

std::shared_ptr<BlockOperation> OperationQueue::addOperation(std::function<void()> block) {
    auto operation = std::make_shared<BlockOperation>(std::move(block));
    core_->add(operation);
    return operation;
}

std::vector<std::shared_ptr<Operation>> OperationQueue::operations() const { return core_->snapshot(); }
std::size_t OperationQueue::operationCount() const { return core_->count(); }

void OperationQueue::cancelAllOperations() {
    // Walks a copy with the core's lock released, so operations may leave the queue meanwhile. One
    // added after the copy is not cancelled.
    for (const auto& op : core_->snapshot()) op->cancel();
}

void OperationQueue::waitUntilAllOperationsAreFinished() { core_->waitUntilEmpty(); }

OperationQueue::ObserverId OperationQueue::addObserver(Observer observer) {
    // The core passes properties as plain ints; the wrapper turns them back into the enumeration.
    return core_->addObserver([observer = std::move(observer)](int property) {
        observer(Property(property));
    });
}

void OperationQueue::removeObserver(ObserverId id) { core_->removeObserver(id); }

}  // namespace Platform
