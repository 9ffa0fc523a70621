/*
 * Tests that an action given by name reaches a slot of the installed target, with or without a
 * sender.
 */
#include "Common/ApplicationActions.h"

#include <QObject>

#include <gtest/gtest.h>

namespace {

// Slots are found by name at run time, which needs Q_OBJECT and, for a class in a .cpp file, the
// .moc include at the end.
class Receiver : public QObject {
    Q_OBJECT
public slots:
    void doPlain() { ++plainCalls; }
    void doWithSender(QObject* sender) { lastSender = sender; }

public:
    int plainCalls = 0;
    QObject* lastSender = nullptr;
};

TEST(ApplicationActionsTest, CallsTheInstalledTargetsSlotsByName) {
    Receiver receiver;
    QObject sender;
    ApplicationActions::setTarget(&receiver);
    EXPECT_TRUE(ApplicationActions::invoke("doPlain"));
    EXPECT_TRUE(ApplicationActions::invoke("doWithSender", &sender));
    EXPECT_FALSE(ApplicationActions::invoke("doNothingOfThatName"));
    EXPECT_EQ(receiver.plainCalls, 1);
    EXPECT_EQ(receiver.lastSender, &sender);
    // The target outlasts a test, so it is cleared here.
    ApplicationActions::setTarget(nullptr);
}

TEST(ApplicationActionsTest, WithoutATargetNothingIsCalled) {
    {
        // Destroyed while installed; the target must become null by itself.
        Receiver gone;
        ApplicationActions::setTarget(&gone);
    }
    EXPECT_EQ(ApplicationActions::target(), nullptr);
    EXPECT_FALSE(ApplicationActions::invoke("doPlain"));
}

}  // namespace

#include "ApplicationActionsTest.moc"
