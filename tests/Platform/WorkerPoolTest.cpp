/*
 * Checks how the pool shares out an index range: several callers split work at once, and the calls
 * and the threads that made them are recorded and compared after all callers have ended.
 */
#include "Platform/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

using Platform::WorkerPool;

// Every index once, on the caller and at most the pool's threads, however many callers split
// their work at the same time; the first index is always the caller's.
TEST(WorkerPool, SplitsWorkOverABoundedPoolAndTheCaller) {
    EXPECT_GE(WorkerPool::maxThreadCount(), 1);
    EXPECT_LE(WorkerPool::maxThreadCount(), 8);
    constexpr int kCallers = 6;
    constexpr std::size_t kItems = 400;
    std::vector<std::vector<std::atomic<int>>> calls(kCallers);
    // Atomics can be neither copied nor moved, so each inner vector is built at full size and
    // moved in as a whole.
    for (auto& c : calls) c = std::vector<std::atomic<int>>(kItems);
    std::mutex mutex;
    std::set<std::thread::id> threads, callers;
    std::vector<std::thread::id> callerOf(kCallers), firstOn(kCallers);
    std::vector<std::thread> running;
    for (int c = 0; c < kCallers; ++c)
        running.emplace_back([&, c] {
            {
                std::lock_guard lock(mutex);
                callers.insert(std::this_thread::get_id());
                callerOf[c] = std::this_thread::get_id();
            }
            // The counters are atomic and need no lock; the set of threads and the first-index
            // record are shared and do.
            WorkerPool::parallelFor(kItems, [&](std::size_t i) {
                ++calls[c][i];
                std::lock_guard lock(mutex);
                if (i == 0) firstOn[c] = std::this_thread::get_id();
                threads.insert(std::this_thread::get_id());
            }, 7);
        });
    for (std::thread& t : running) t.join();
    for (int c = 0; c < kCallers; ++c)
        for (std::size_t i = 0; i < kItems; ++i) ASSERT_EQ(calls[c][i].load(), 1) << c << " " << i;
    for (int c = 0; c < kCallers; ++c) EXPECT_EQ(firstOn[c], callerOf[c]) << c;
    std::size_t helpers = 0;
    // Callers work on their own ranges too, so they are left out; what remains are the pool's
    // threads, which must stay within its limit even with six callers.
    for (std::thread::id id : threads) helpers += callers.count(id) ? 0 : 1;
    EXPECT_LE(helpers, std::size_t(WorkerPool::maxThreadCount()));
}

TEST(WorkerPool, NothingToSplitCallsNothing) {
    bool called = false;
    WorkerPool::parallelFor(0, [&](std::size_t) { called = true; }, 4);
    EXPECT_FALSE(called);
}
