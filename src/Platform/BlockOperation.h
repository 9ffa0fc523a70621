#pragma once

#include "Platform/Operation.h"

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Platform {

// An operation made of blocks. Its blocks run at the same time, each on a thread of its own
// (the last one on the thread that runs the operation); the operation is finished once every
// block has returned. The blocks are released when it finishes, so a block may capture its own
// operation without keeping it alive forever.
class BlockOperation : public Operation {
public:
    BlockOperation();
    explicit BlockOperation(std::function<void()> block);
    ~BlockOperation() override;

    // Only before the operation starts; false (and nothing added) afterwards.
    bool addExecutionBlock(std::function<void()> block);
    std::size_t executionBlockCount() const;

protected:
    void main() override;
    void releaseWork() override;

private:
    mutable std::mutex blocksMutex_;
    std::vector<std::function<void()>> blocks_;
    bool started_ = false;
};

}  // namespace Platform
