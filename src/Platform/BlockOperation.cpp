/*
 * Collects blocks under a mutex and runs them side by side once the operation starts. Setting
 * started_, in main() or releaseWork(), closes the list to addExecutionBlock. main() runs a copy
 * of the list, so the lock is not held while blocks work, and releaseWork() empties the member
 * itself.
 */
#include "Platform/BlockOperation.h"

#include <cstdio>
#include <exception>
#include <system_error>
#include <thread>

namespace Platform {
namespace {

// No exception may leave here: from a helper thread it would end the process, and from the last
// block in main() it would skip the joins.
void runBlock(const std::function<void()>& block) {
    if (!block) return;
    try {
        block();
    } catch (const std::exception& e) {
        std::printf("Block operation ended with an exception: %s\n", e.what());
    } catch (...) {
        std::printf("Block operation ended with an exception\n");
    }
}

}  // namespace

BlockOperation::BlockOperation() = default;

BlockOperation::BlockOperation(std::function<void()> block) {
    if (block) blocks_.push_back(std::move(block));
}

BlockOperation::~BlockOperation() = default;

bool BlockOperation::addExecutionBlock(std::function<void()> block) {
    std::lock_guard lock(blocksMutex_);
    if (started_ || isExecuting() || isFinished() || !block) return false;
    blocks_.push_back(std::move(block));
    return true;
}

std::size_t BlockOperation::executionBlockCount() const {
    std::lock_guard lock(blocksMutex_);
    return blocks_.size();
}

void BlockOperation::main() {
    std::vector<std::function<void()>> blocks;
    {
        std::lock_guard lock(blocksMutex_);
        started_ = true;
        blocks = blocks_;
    }
    if (blocks.empty()) return;
    std::vector<std::thread> helpers;
    helpers.reserve(blocks.size() - 1);
    // With three blocks, helpers take 0 and 1 and this thread runs 2; a single block starts no
    // thread.
    for (std::size_t i = 0; i + 1 < blocks.size(); ++i) {
        try {
            // The reference stays valid because the local list is left unchanged until the helpers
            // are joined.
            helpers.emplace_back([&block = blocks[i]] { runBlock(block); });
        } catch (const std::system_error&) {
            runBlock(blocks[i]);  // no thread to be had: run it here rather than not at all
        }
    }
    runBlock(blocks.back());
    for (auto& helper : helpers) helper.join();
}

void BlockOperation::releaseWork() {
    std::vector<std::function<void()>> blocks;
    {
        std::lock_guard lock(blocksMutex_);
        started_ = true;
        blocks.swap(blocks_);
    }
    // The blocks (and what they captured) go here, outside the lock.
}

}  // namespace Platform
