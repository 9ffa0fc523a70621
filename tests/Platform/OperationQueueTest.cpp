/*
 * Exercises an operation queue and its block operations: concurrency limit, start order,
 * dependencies, cancelling, suspension, observers and lifetime. Most cases queue small lambdas
 * that record what happened in atomics or under a mutex, wait for the work to finish, then check
 * the record. Gates hold a block at a known point, so that the main thread can act while it is
 * running or while others wait behind it. The closing stress case mixes these features across
 * threads and checks ordering with a shared logical clock.
 */
#include "Platform/BlockOperation.h"
#include "Platform/OperationQueue.h"
#include "support/Gate.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

using Platform::BlockOperation;
using Platform::Operation;
using Platform::OperationQueue;
using namespace std::chrono_literals;

namespace {

using fixtures::Gate;

std::shared_ptr<BlockOperation> block(std::function<void()> f) {
    return std::make_shared<BlockOperation>(std::move(f));
}

// Polls about once a millisecond until the condition holds, and gives up with false after ms
// milliseconds. The condition is tested before the first sleep, so one that already holds returns
// at once.
bool waitFor(const std::function<bool()>& condition, int ms = 5000) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > ms) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

}  // namespace

TEST(OperationQueue, RunsAtMostTheLimitAtOnce) {
    OperationQueue queue("test.limit");
    queue.setMaxConcurrentOperationCount(3);
    std::atomic<int> running{0}, peak{0}, done{0};
    Gate gate;
    for (int i = 0; i < 12; ++i)
        queue.addOperation([&] {
            // The incremented value counts this block too, so with three blocks inside, the last
            // to enter sees 3.
            int now = ++running;
            int seen = peak.load();
            // Raises peak to now without losing a larger value from another thread. A failed
            // exchange reloads seen: with now 2 and seen 1, if another block stores 3 first, seen
            // becomes 3, the loop ends and peak stays 3.
            while (now > seen && !peak.compare_exchange_weak(seen, now)) {}
            // The first three hold until all three run together.
            if (done.load() == 0) waitFor([&] { return peak.load() >= 3; }, 2000);
            // Keeps blocks overlapping for a moment, so that a queue starting a fourth would show
            // up as a peak of 4.
            std::this_thread::sleep_for(2ms);
            --running;
            ++done;
        });
    queue.waitUntilAllOperationsAreFinished();
    EXPECT_EQ(done.load(), 12);
    // Checks both directions: more than 3 means the limit was broken, fewer means the queue didn't
    // use the slots it had.
    EXPECT_EQ(peak.load(), 3);
    EXPECT_EQ(queue.operationCount(), 0u);
    EXPECT_EQ(queue.name(), "test.limit");
}

TEST(OperationQueue, ReadyOperationsStartInQueueOrder) {
    OperationQueue queue;
    // With one slot the operations can't overlap, so the order they record is the order in which
    // they were started.
    queue.setMaxConcurrentOperationCount(1);
    std::vector<int> order;
    std::mutex m;
    for (int i = 0; i < 20; ++i)
        queue.addOperation([&, i] {
            std::lock_guard lock(m);
            order.push_back(i);
        });
    queue.waitUntilAllOperationsAreFinished();
    ASSERT_EQ(order.size(), 20u);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(order[size_t(i)], i);
}

TEST(OperationQueue, DependantWaitsUntilItsDependenciesFinish) {
    OperationQueue queue;
    // The limit leaves room for all four operations, so c can be held back only by its
    // dependencies and never by a lack of slots.
    queue.setMaxConcurrentOperationCount(8);
    Gate gate;
    std::atomic<bool> aDone{false}, bDone{false}, cSawBoth{false}, dRan{false};
    auto a = block([&] { gate.wait(); aDone = true; });
    auto b = block([&] { gate.wait(); bDone = true; });
    auto c = block([&] { cSawBoth = aDone && bDone; });
    // Dependencies are set before c is queued; otherwise it could start before they are known.
    c->addDependency(a);
    c->addDependency(b);
    auto d = block([&] { dRan = true; });  // queued after c, independent of it
    queue.addOperation(a);
    queue.addOperation(b);
    queue.addOperation(c);
    queue.addOperation(d);
    // Seeing d run while a and b are held at the gate proves that a waiting operation doesn't
    // block ready ones queued behind it.
    EXPECT_TRUE(waitFor([&] { return dRan.load(); }));
    EXPECT_FALSE(c->isFinished());
    EXPECT_FALSE(c->isExecuting());
    gate.open();
    queue.waitUntilAllOperationsAreFinished();
    EXPECT_TRUE(cSawBoth);
    EXPECT_TRUE(c->dependencies().empty()) << "released once finished";
}

TEST(OperationQueue, CancelledDependencyCountsAsFinished) {
    OperationQueue queue;
    // The blocker takes the single slot, so a can't have started when it is cancelled below.
    queue.setMaxConcurrentOperationCount(1);
    Gate gate;
    std::atomic<bool> aRan{false}, bRan{false};
    auto blocker = block([&] { gate.wait(); });
    auto a = block([&] { aRan = true; });
    auto b = block([&] { bRan = true; });
    b->addDependency(a);
    queue.addOperation(blocker);
    queue.addOperation(a);
    queue.addOperation(b);
    a->cancel();
    gate.open();
    queue.waitUntilAllOperationsAreFinished();
    // A cancelled operation skips its block yet still reaches the finished state, and that state
    // is what lets b run.
    EXPECT_FALSE(aRan);
    EXPECT_TRUE(a->isFinished());
    EXPECT_TRUE(a->isCancelled());
    EXPECT_TRUE(bRan);
}

TEST(OperationQueue, CancellingAWaitingOperationFinishesItWithoutItsDependencies) {
    OperationQueue queue;
    Gate gate;
    std::atomic<bool> ran{false};
    auto outside = block([] {});  // never queued: would hold its dependant forever
    auto waiting = block([&] { ran = true; });
    waiting->addDependency(outside);
    queue.addOperation(waiting);
    // Gives the queue time to start the operation wrongly. The count of 1 afterwards shows that it
    // is still held by its dependency.
    std::this_thread::sleep_for(10ms);
    EXPECT_EQ(queue.operationCount(), 1u);
    // Cancelling has to release the operation from its dependency, since otherwise the wait on the
    // next line would never return.
    waiting->cancel();
    queue.waitUntilAllOperationsAreFinished();
    EXPECT_TRUE(waiting->isFinished());
    EXPECT_FALSE(ran);
}

TEST(OperationQueue, RunningOperationSeesItsCancellation) {
    OperationQueue queue;
    Gate started;
    std::atomic<bool> sawCancel{false};
    std::shared_ptr<BlockOperation> op = std::make_shared<BlockOperation>();
    // The block needs its own operation to poll for the cancel. A weak pointer avoids a cycle in
    // which the operation owns the block and the block owns the operation.
    std::weak_ptr<BlockOperation> weak = op;
    op->addExecutionBlock([&, weak] {
        started.open();
        auto self = weak.lock();
        if (!self) return;
        waitFor([&] { return self->isCancelled(); });
        sawCancel = self->isCancelled();
    });
    queue.addOperation(op);
    // Cancelling before the block has entered would test a different case, in which the block is
    // skipped and sawCancel stays false.
    ASSERT_TRUE(started.wait());
    queue.cancelAllOperations();
    queue.waitUntilAllOperationsAreFinished();
    EXPECT_TRUE(sawCancel);
}

TEST(OperationQueue, SnapshotListsUnfinishedOperationsInQueueOrder) {
    OperationQueue queue;
    // Suspending first keeps the three operations unfinished, so the snapshot can be compared
    // without racing against their completion.
    queue.setSuspended(true);
    auto a = block([] {}), b = block([] {}), c = block([] {});
    queue.addOperation(a);
    queue.addOperation(b);
    queue.addOperation(c);
    std::vector<std::shared_ptr<Operation>> expected{a, b, c};
    // Compares shared pointers, so the snapshot must hold the very same operations, in the order
    // they were added.
    EXPECT_EQ(queue.operations(), expected);
    EXPECT_EQ(queue.operationCount(), 3u);
    std::this_thread::sleep_for(10ms);
    EXPECT_FALSE(a->isExecuting() || a->isFinished()) << "a suspended queue starts nothing";
    queue.setSuspended(false);
    queue.waitUntilAllOperationsAreFinished();
    EXPECT_TRUE(queue.operations().empty());
    EXPECT_TRUE(a->isFinished() && b->isFinished() && c->isFinished());
}

TEST(OperationQueue, RefusesAnOperationTwiceOrAfterItFinished) {
    OperationQueue queue, other;
    auto op = block([] {});
    EXPECT_TRUE(queue.addOperation(op));
    EXPECT_FALSE(queue.addOperation(op));
    // An operation belongs to one queue for good. The refusal holds whether op is still waiting,
    // running or already finished by now.
    EXPECT_FALSE(other.addOperation(op));
    queue.waitUntilAllOperationsAreFinished();
    EXPECT_FALSE(queue.addOperation(op));
    EXPECT_FALSE(queue.addOperation(std::shared_ptr<Operation>()));
    EXPECT_EQ(queue.operationCount(), 0u);
}

TEST(OperationQueue, ObserversHearAddingAndFinishing) {
    OperationQueue queue;
    queue.setSuspended(true);
    std::mutex m;
    std::vector<std::pair<OperationQueue::Property, std::size_t>> heard;
    auto id = queue.addObserver([&](OperationQueue::Property p) {
        // Asks the queue from inside its own notification, so the queue must not hold a lock that
        // operationCount() needs while it calls observers. The count is read before m is taken,
        // which keeps the two locks from nesting.
        std::size_t count = queue.operationCount();
        std::lock_guard lock(m);
        heard.emplace_back(p, count);
    });
    queue.addOperation([] {});
    queue.addOperation([] {});
    queue.setSuspended(false);
    queue.waitUntilAllOperationsAreFinished();
    queue.setName("renamed");
    queue.setMaxConcurrentOperationCount(2);

    std::lock_guard lock(m);
    using P = OperationQueue::Property;
    auto countOf = [&](P p) {
        return std::count_if(heard.begin(), heard.end(), [p](const auto& h) { return h.first == p; });
    };
    // Adding and finishing each report both Operations and OperationCount, so two operations give
    // 2 + 2 = 4 of each.
    EXPECT_EQ(countOf(P::Operations), 4);  // two added, two finished
    EXPECT_EQ(countOf(P::OperationCount), 4);
    EXPECT_EQ(countOf(P::Suspended), 1);  // resumed; suspended before observing
    EXPECT_EQ(countOf(P::Name), 1);
    EXPECT_EQ(countOf(P::MaxConcurrentOperationCount), 1);
    ASSERT_GE(heard.size(), 2u);
    // The count recorded with the first notification is already 1: observers are told after the
    // operation is in the queue, not before.
    EXPECT_EQ(heard[0], std::make_pair(P::Operations, std::size_t(1)));
    // The last change of the operations is the empty queue.
    auto last = std::find_if(heard.rbegin(), heard.rend(),
                             [](const auto& h) { return h.first == P::OperationCount; });
    EXPECT_EQ(last->second, 0u);
    EXPECT_STREQ(OperationQueue::keyPath(P::OperationCount), "operationCount");
    EXPECT_STREQ(OperationQueue::keyPath(P::Suspended), "suspended");

    heard.clear();
    // The test still holds m here, so the observer must be gone before more work is queued. A
    // notification that still reached it would block on m, and the wait below might never end.
    queue.removeObserver(id);
    queue.addOperation([] {});
    queue.waitUntilAllOperationsAreFinished();
    EXPECT_TRUE(heard.empty());
}

// An observer's captures may be destroyed once removeObserver() returns, so the removal has to
// wait for a call that is running on another thread.
TEST(OperationQueue, RemovingAnObserverWaitsForItsCallInFlight) {
    OperationQueue queue;
    Gate inside, release;
    std::atomic<bool> returned{false};
    auto id = queue.addObserver([&](OperationQueue::Property p) {
        // Other properties are ignored, so only the name change made below enters the gates.
        if (p != OperationQueue::Property::Name) return;
        inside.open();
        release.wait();
        returned = true;
    });
    std::thread changer([&] { queue.setName("x"); });
    ASSERT_TRUE(inside.wait());
    std::thread remover([&] {
        queue.removeObserver(id);
        EXPECT_TRUE(returned.load());
    });
    // Gives the remover time to get into removeObserver() while the callback is still held at the
    // release gate.
    std::this_thread::sleep_for(10ms);
    release.open();
    remover.join();
    changer.join();
}

// Removal from inside the callback must not wait for the call in flight, because that is the call
// doing the removing and it would wait for itself.
TEST(OperationQueue, ObserverMayRemoveItself) {
    OperationQueue queue;
    OperationQueue::ObserverId id = 0;
    int calls = 0;
    // The lambda captures id by reference, since its value is known only after addObserver()
    // returns. No property changes before that, so the callback never sees the initial 0.
    id = queue.addObserver([&](OperationQueue::Property) {
        ++calls;
        queue.removeObserver(id);
    });
    queue.setName("a");
    queue.setName("b");
    EXPECT_EQ(calls, 1);
}

TEST(OperationQueue, ThrowingOperationDoesNotStopTheQueue) {
    OperationQueue queue;
    // One slot puts the second operation after the throwing one, so it runs only if the exception
    // was contained and the slot given back.
    queue.setMaxConcurrentOperationCount(1);
    std::atomic<bool> after{false};
    queue.addOperation([] { throw std::runtime_error("boom"); });
    queue.addOperation([&] { after = true; });
    queue.waitUntilAllOperationsAreFinished();
    EXPECT_TRUE(after);
}

TEST(OperationQueue, QueuedOperationsOutliveTheQueue) {
    Gate gate;
    std::atomic<int> ran{0};
    std::shared_ptr<BlockOperation> last;
    {
        OperationQueue queue;
        queue.setMaxConcurrentOperationCount(1);
        queue.addOperation([&] { gate.wait(); ++ran; });
        // Keeps a handle to the second operation, because once the queue is gone there is nothing
        // else left to wait on.
        last = queue.addOperation([&] { ++ran; });
    }
    gate.open();
    last->waitUntilFinished();
    EXPECT_EQ(ran.load(), 2);
}

TEST(BlockOperation, BlocksRunAtTheSameTimeAndFinishTogether) {
    // Each block waits for the other: run one after the other, neither would see the other.
    Gate firstIn, secondIn;
    std::atomic<bool> firstSaw{false}, secondSaw{false}, slowDone{false};
    auto op = std::make_shared<BlockOperation>([&] {
        firstIn.open();
        firstSaw = secondIn.wait(2000ms);
        // Makes the first block return later than the second, so an operation that finished with
        // its quickest block would leave slowDone false.
        std::this_thread::sleep_for(20ms);
        slowDone = true;
    });
    op->addExecutionBlock([&] {
        secondIn.open();
        secondSaw = firstIn.wait(2000ms);
    });
    EXPECT_EQ(op->executionBlockCount(), 2u);
    OperationQueue queue;
    queue.addOperation(op);
    op->waitUntilFinished();
    EXPECT_TRUE(firstSaw);
    EXPECT_TRUE(secondSaw);
    EXPECT_TRUE(slowDone) << "finished only once both blocks returned";
    EXPECT_FALSE(op->addExecutionBlock([] {}));
    EXPECT_EQ(op->executionBlockCount(), 0u) << "blocks released when finished";
}

TEST(BlockOperation, CancelledBeforeStartRunsNoBlock) {
    std::atomic<int> ran{0};
    auto op = std::make_shared<BlockOperation>([&] { ++ran; });
    op->addExecutionBlock([&] { ++ran; });
    // Cancelled before it is queued, the operation must still pass through the queue to the
    // finished state, or the wait below would hang.
    op->cancel();
    OperationQueue queue;
    queue.addOperation(op);
    queue.waitUntilAllOperationsAreFinished();
    EXPECT_TRUE(op->isFinished());
    EXPECT_EQ(ran.load(), 0);
}

TEST(BlockOperation, BlockMayHoldItsOwnOperation) {
    std::weak_ptr<BlockOperation> weak;
    {
        auto op = std::make_shared<BlockOperation>();
        // Operation and block own each other here. Finishing releases the blocks, which breaks the
        // cycle, and the expired weak pointer at the end proves it.
        op->addExecutionBlock([op] { EXPECT_TRUE(op->isExecuting()); });
        weak = op;
        // Started without a queue, the operation has finished by the time start() returns.
        op->start();
        EXPECT_TRUE(op->isFinished());
    }
    EXPECT_TRUE(weak.expired());
}

// Many operations with random dependencies and cancels, each bouncing onto the main thread the
// way page work does, while the main thread keeps adding and cancelling.
TEST(OperationQueueStress, RandomDependenciesCancelsAndMainThreadCalls) {
    OperationQueue queue("test.stress");
    queue.setMaxConcurrentOperationCount(8);
    constexpr int kCount = 1000;
    std::vector<std::shared_ptr<BlockOperation>> ops;
    std::vector<std::atomic<int>> runs(kCount);
    std::vector<std::atomic<long>> finishedAt(kCount);
    std::vector<std::atomic<long>> startedAt(kCount);
    // Each reading takes a new number, so event order can be compared across threads: if a
    // dependency finishes at 7, its dependant must start at 8 or later.
    std::atomic<long> clock{1};
    std::atomic<int> observed{0};
    std::vector<std::vector<int>> depsOf(kCount);
    queue.addObserver([&](OperationQueue::Property) { ++observed; });
    std::srand(11);
    QObject context;
    for (int i = 0; i < kCount; ++i) {
        auto op = std::make_shared<BlockOperation>();
        op->addExecutionBlock([&, i] {
            startedAt[size_t(i)] = clock++;
            ++runs[size_t(i)];
            if (i % 3 == 0)
                QMetaObject::invokeMethod(&context, [] {}, Qt::BlockingQueuedConnection);
            finishedAt[size_t(i)] = clock++;
        });
        // The first operation has nothing to depend on, and the check on i also keeps the modulo
        // below from dividing by zero.
        if (i > 0 && std::rand() % 4 == 0) {
            int deps = 1 + std::rand() % 5;
            for (int d = 0; d < deps; ++d) {
                // Dependencies always point to earlier operations, so no cycle can form. The same
                // one may be drawn twice.
                int j = std::rand() % i;
                depsOf[size_t(i)].push_back(j);
                op->addDependency(ops[size_t(j)]);
            }
        }
        ops.push_back(op);
        queue.addOperation(op);
        // May hit an operation that is waiting, running or finished, including the one just added.
        if (std::rand() % 10 == 0) ops[size_t(std::rand() % (i + 1))]->cancel();
        if (i % 50 == 0) QCoreApplication::processEvents();
    }
    // Every third block waits for the main thread to handle its call, so this thread must keep
    // processing events until the queue is empty. Blocking in the queue's own wait first would
    // deadlock with those blocks.
    QElapsedTimer timer;
    timer.start();
    while (queue.operationCount() > 0 && timer.elapsed() < 30000) QCoreApplication::processEvents();
    ASSERT_EQ(queue.operationCount(), 0u);
    queue.waitUntilAllOperationsAreFinished();

    for (int i = 0; i < kCount; ++i) {
        ASSERT_TRUE(ops[size_t(i)]->isFinished());
        // A cancelled operation may or may not have run, depending on when the cancel came, so for
        // those only the upper limit is checked.
        EXPECT_LE(runs[size_t(i)].load(), 1);
        if (!ops[size_t(i)]->isCancelled()) {
            EXPECT_EQ(runs[size_t(i)].load(), 1) << i;
        }
    }
    // Two notifications when an operation is added and two when it finishes make at least 4 *
    // 1000.
    EXPECT_GE(observed.load(), 4 * kCount);
    // A dependant that ran started after every dependency that ran had finished.
    for (int i = 0; i < kCount; ++i) {
        if (runs[size_t(i)].load() == 0) continue;
        for (int j : depsOf[size_t(i)])
            if (runs[size_t(j)].load() == 1) {
                EXPECT_LT(finishedAt[size_t(j)].load(), startedAt[size_t(i)].load()) << j << " -> " << i;
            }
    }
}
