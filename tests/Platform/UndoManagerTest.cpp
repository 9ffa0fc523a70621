/*
 * Drives the undo manager through a small list whose two mutators register each other as inverse.
 * An undo runs one mutator, which registers the redo, and that redo runs the other and registers
 * the undo again, so the same code feeds both directions. Around this the tests check the order
 * inside nested groups, the state a running step sees, when redo steps are dropped, the change
 * count, removal by target and a step that throws.
 */
#include "Platform/UndoManager.h"

#include <gtest/gtest.h>

#include <vector>

using Platform::UndoManager;

namespace {

// A list whose every change registers its inverse, as the document manager's changes do.
struct UndoableList {
    UndoManager undo;
    std::vector<int> items;
    int changedSignals = 0;

    UndoableList() {
        // The connection has no context object to end it early; it lives as long as undo, a member
        // of this same object, so the captured this stays valid.
        QObject::connect(&undo, &UndoManager::changed, [this] { ++changedSignals; });
    }
    void append(int value) {
        items.push_back(value);
        undo.registerUndo(this, [this] { removeLast(); });
    }
    void removeLast() {
        // The value must be read before the pop and captured by copy, since the inverse runs after
        // the element is gone. The list must not be empty here.
        int value = items.back();
        items.pop_back();
        undo.registerUndo(this, [this, value] { append(value); });
    }
};

TEST(UndoManager, SingleStepsUndoAndRedoOneAtATime) {
    UndoableList list;
    EXPECT_FALSE(list.undo.canUndo());
    list.append(1);
    list.append(2);
    ASSERT_TRUE(list.undo.undo());
    EXPECT_EQ(list.items, (std::vector<int>{1}));
    EXPECT_TRUE(list.undo.canRedo());
    ASSERT_TRUE(list.undo.redo());
    EXPECT_EQ(list.items, (std::vector<int>{1, 2}));
    EXPECT_FALSE(list.undo.canRedo());
    ASSERT_TRUE(list.undo.undo());
    ASSERT_TRUE(list.undo.undo());
    EXPECT_TRUE(list.items.empty());
    EXPECT_FALSE(list.undo.undo());
    ASSERT_TRUE(list.undo.redo());
    ASSERT_TRUE(list.undo.redo());
    EXPECT_EQ(list.items, (std::vector<int>{1, 2}));
}

TEST(UndoManager, NestedGroupsUndoAsOneLastFirstAndRedoInOrder) {
    UndoableList list;
    list.append(0);
    list.undo.beginUndoGrouping();
    list.append(1);
    list.undo.beginUndoGrouping();
    EXPECT_EQ(list.undo.groupingLevel(), 2);
    list.append(2);
    list.append(3);
    list.undo.endUndoGrouping();
    list.append(4);
    EXPECT_FALSE(list.undo.undo()) << "refused while a group is open";
    list.undo.endUndoGrouping();
    EXPECT_EQ(list.undo.groupingLevel(), 0);

    // One undo runs the group's four inverses from 4 back to 1 and leaves {0}. These register
    // appends of 4, 3, 2, 1, so the redo must again run last first to give 1, 2, 3, 4.
    ASSERT_TRUE(list.undo.undo());
    EXPECT_EQ(list.items, (std::vector<int>{0}));
    ASSERT_TRUE(list.undo.redo());
    EXPECT_EQ(list.items, (std::vector<int>{0, 1, 2, 3, 4}));
    ASSERT_TRUE(list.undo.undo());
    EXPECT_EQ(list.items, (std::vector<int>{0}));
    ASSERT_TRUE(list.undo.undo());
    EXPECT_TRUE(list.items.empty());
}

TEST(UndoManager, StateDuringUndoAndRedo) {
    UndoManager undo;
    bool undoing = false, redoing = false;
    // A std::function is needed because the step registers itself: its run during the undo leaves
    // the redo step that is run next.
    std::function<void()> step = [&] {
        undoing = undo.isUndoing();
        redoing = undo.isRedoing();
        EXPECT_EQ(undo.groupingLevel(), 0);
        undo.registerUndo(step);
    };
    undo.registerUndo(step);
    undo.undo();
    EXPECT_TRUE(undoing);
    EXPECT_FALSE(redoing);
    undo.redo();
    EXPECT_FALSE(undoing);
    EXPECT_TRUE(redoing);
    EXPECT_FALSE(undo.isUndoing());
    EXPECT_FALSE(undo.isRedoing());
}

TEST(UndoManager, NewStepClearsRedoButRedoKeepsIt) {
    UndoableList list;
    list.append(1);
    list.append(2);
    list.undo.undo();
    list.undo.undo();
    list.undo.redo();  // the redo registers an undo step and keeps the other redo
    EXPECT_TRUE(list.undo.canRedo());
    // The redo above brought back 1 and left the append of 2 waiting. A fresh append gives {1, 7}
    // and drops that waiting step, so two undos empty the list.
    list.append(7);
    EXPECT_FALSE(list.undo.canRedo());
    list.undo.undo();
    list.undo.undo();
    EXPECT_TRUE(list.items.empty());
}

TEST(UndoManager, EmptyGroupsLeaveNoStep) {
    UndoManager undo;
    undo.beginUndoGrouping();
    undo.beginUndoGrouping();
    undo.endUndoGrouping();
    undo.endUndoGrouping();
    undo.endUndoGrouping();  // unmatched: ignored
    EXPECT_FALSE(undo.canUndo());
    EXPECT_EQ(undo.changeCount(), 0);
}

TEST(UndoManager, ChangeCountTellsTheEditedState) {
    UndoableList list;
    list.append(1);
    list.append(2);
    EXPECT_EQ(list.undo.changeCount(), 2);
    list.undo.undo();
    EXPECT_EQ(list.undo.changeCount(), 1);
    list.undo.clearChangeCount();  // saved here
    EXPECT_FALSE(list.undo.hasChanges());
    list.undo.redo();
    EXPECT_TRUE(list.undo.hasChanges());
    list.undo.undo();
    EXPECT_FALSE(list.undo.hasChanges());
    list.undo.undo();
    // Undoing past the saved point counts below zero: 0 after the save, 1 after the redo, 0 after
    // one undo, -1 after the next.
    EXPECT_EQ(list.undo.changeCount(), -1);
    EXPECT_GT(list.changedSignals, 0);
}

TEST(UndoManager, RemoveAllActions) {
    UndoableList list;
    int other = 0;
    list.append(1);
    list.undo.registerUndo(&other, [&] { other = 1; });
    list.append(2);
    list.undo.undo();

    // At this point the undo side holds the steps for 1 and for other, and the redo side holds the
    // append of 2.
    list.undo.removeAllActions(&other);
    list.undo.undo();  // the step of `other` is gone: this undoes the append of 1
    EXPECT_TRUE(list.items.empty());
    EXPECT_EQ(other, 0);

    list.undo.removeAllActions();
    EXPECT_FALSE(list.undo.canUndo());
    EXPECT_FALSE(list.undo.canRedo());
}

TEST(UndoManager, ThrowingStepLeavesAUsableManager) {
    UndoManager undo;
    int value = 0;
    undo.registerUndo([&] { value = 1; });
    undo.registerUndo([] { throw 42; });
    EXPECT_THROW(undo.undo(), int);
    EXPECT_FALSE(undo.isUndoing());
    EXPECT_EQ(undo.groupingLevel(), 0);
    // The step that threw is used up and not tried again, so this undo reaches the older one.
    EXPECT_TRUE(undo.undo());
    EXPECT_EQ(value, 1);
}

}  // namespace
