/*
 * Checks who receives a posted notification, on which thread and for how long. A post on the main
 * thread has reached its observers by the time it returns. A post from a worker is queued instead
 * and delivered once the main thread pumps events. Delivery stops when an observer is removed,
 * when its context object dies or when the centre itself is gone.
 */
#include "Platform/MainQueue.h"
#include "Platform/NotificationCenter.h"
#include "support/PumpEvents.h"

#include <QObject>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

using Platform::Notification;
using Platform::NotificationCenter;

namespace {

TEST(NotificationCenter, DeliversByNameAndSender) {
    NotificationCenter center;
    int a = 0, b = 0;
    std::vector<QString> everything;
    center.addObserver("Changed", nullptr, [&](const Notification&) { ++a; });
    // The sender is matched by address, so the counter b serves as both sender and tally.
    center.addObserver("Changed", &b, [&](const Notification& n) {
        EXPECT_EQ(n.object, &b);
        ++b;
    });
    // With neither name nor sender given, the observer receives every post.
    center.addObserver({}, nullptr, [&](const Notification& n) { everything.push_back(n.name); });

    center.post("Changed", &a);
    center.post("Changed", &b, {{"key", 3}});
    center.post("Other", &b);
    // The observer without a sender gets both "Changed" posts but not "Other".
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(everything, (std::vector<QString>{"Changed", "Changed", "Other"}));
}

TEST(NotificationCenter, UserInfoArrives) {
    NotificationCenter center;
    QVariantMap seen;
    center.addObserver("N", nullptr, [&](const Notification& n) { seen = n.userInfo; });
    center.post("N", nullptr, {{"count", 7}});
    EXPECT_EQ(seen.value("count").toInt(), 7);
}

TEST(NotificationCenter, RemovedObserversAreNotCalled) {
    NotificationCenter center;
    int first = 0, second = 0;
    // Declared ahead of the first observer because its callback captures the variable by reference
    // and reads it only on delivery, when the second id has been filled in.
    NotificationCenter::ObserverId secondId = 0;
    auto firstId = center.addObserver("N", nullptr, [&](const Notification&) {
        ++first;
        center.removeObserver(secondId);  // from inside a delivery
    });
    secondId = center.addObserver("N", nullptr, [&](const Notification&) { ++second; });
    center.post("N", nullptr);
    EXPECT_EQ(first, 1);
    // The second observer was registered when the post began, yet its removal takes effect within
    // that same delivery.
    EXPECT_EQ(second, 0);
    center.removeObserver(firstId);
    center.removeObserver(firstId);  // twice: harmless
    center.post("N", nullptr);
    EXPECT_EQ(first, 1);
}

TEST(NotificationCenter, ObserverGoesAwayWithItsContext) {
    NotificationCenter center;
    int calls = 0;
    auto context = std::make_unique<QObject>();
    center.addObserver("N", nullptr, context.get(), [&](const Notification&) { ++calls; });
    center.post("N", nullptr);
    // Destroying the context is enough to end the subscription; no removeObserver call is made.
    context.reset();
    center.post("N", nullptr);
    EXPECT_EQ(calls, 1);
}

TEST(NotificationCenter, PostsFromWorkersArriveOnTheMainThread) {
    NotificationCenter center;
    std::atomic<int> received{0};
    std::atomic<bool> allOnMain{true};
    center.addObserver("N", nullptr, [&](const Notification&) {
        if (!Platform::MainQueue::isMainThread()) allOnMain = false;
        ++received;
    });
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w)
        workers.emplace_back([&] {
            for (int i = 0; i < 25; ++i) center.post("N", nullptr);
        });
    // Joining before pumping works here, unlike with a blocking call, because post returns at
    // once. The 4 * 25 = 100 deliveries are still queued at this point.
    for (auto& t : workers) t.join();  // posting does not wait for the main thread
    EXPECT_TRUE(fixtures::pumpEventsUntil([&] { return received == 100; }));
    EXPECT_TRUE(allOnMain);
}

TEST(NotificationCenter, QueuedPostOutlivingItsCentreIsDropped) {
    int calls = 0;
    {
        NotificationCenter center;
        center.addObserver("N", nullptr, [&](const Notification&) { ++calls; });
        // The join makes sure the post is queued before the centre is destroyed at the end of this
        // block. The counter lives outside, so it can still be read after that.
        std::thread([&] { center.post("N", nullptr); }).join();
    }
    // Runs whatever is still queued, so a delivery for the destroyed centre would show up in the
    // count.
    fixtures::drainEvents();
    EXPECT_EQ(calls, 0);
}

}  // namespace
