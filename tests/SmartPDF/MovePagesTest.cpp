/*
 * Checks page moves through the manager with two tables, one of moves that are carried out and one
 * of moves that are refused. Both tests fill a document, remember the page ids, call movePages,
 * and compare ids, printed lines, notifications and undo state. An accepted move must act as one
 * change and one undo step, however many pages it takes along.
 */
#include "ManagerFixture.h"

namespace {

struct MoveRow {
    const char* name;
    std::vector<qint64> indexes;
    // A gap counted in the old positions: 2 means before old page 2, and in a document of five
    // pages 5 means the end.
    qint64 target;
    std::vector<int> order;  // the old positions, in their new order
};

// Tests show the row by its name.
void PrintTo(const MoveRow& row, std::ostream* os) { *os << row.name; }

class MovePages : public ManagerTest, public testing::WithParamInterface<MoveRow> {};

TEST_P(MovePages, LandTogetherInTheGivenOrderAndOneUndoRestores) {
    fill({"0", "1", "2", "3", "4"});
    const std::vector<QString> before = ids();
    const std::vector<SmartPDFPage*> pagesBefore = pages();

    manager.movePages(GetParam().indexes, GetParam().target);
    std::vector<QString> expected;
    std::vector<SmartPDFPage*> expectedPages;
    // Builds the expectation from the old positions, for ids and page objects alike, so a move
    // that recreated pages would fail.
    for (int old : GetParam().order) {
        expected.push_back(before[size_t(old)]);
        expectedPages.push_back(pagesBefore[size_t(old)]);
    }
    EXPECT_EQ(ids(), expected);
    EXPECT_EQ(pages(), expectedPages);
    // One notification for the whole move, although a remove and an insert line are written for
    // each page.
    EXPECT_EQ(contentChanged, 1);
    EXPECT_EQ(output.count(QStringLiteral("Remove at: "), true), int(GetParam().indexes.size()));
    EXPECT_EQ(output.count(QStringLiteral("Insert at: "), true), int(GetParam().indexes.size()));

    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(ids(), before);
    EXPECT_EQ(pages(), pagesBefore);
    EXPECT_FALSE(undo.canUndo());
}

// Traced for {1, 3} to 5: taking both out leaves 0, 2, 4, and the gap at 5 shrinks by the two
// removed before it to 3, giving 0, 2, 4, 1, 3. {3, 1} shows that the given order counts, not the
// page order. Moving page 0 onto itself still counts as a change.
INSTANTIATE_TEST_SUITE_P(
    Orders, MovePages,
    testing::Values(MoveRow{"OneAndThreeToTheEnd", {1, 3}, 5, {0, 2, 4, 1, 3}},
                    MoveRow{"ThreeToTheFront", {3}, 0, {3, 0, 1, 2, 4}},
                    MoveRow{"ThreeAndOneToTheFront", {3, 1}, 0, {3, 1, 0, 2, 4}},
                    MoveRow{"FourBetweenOneAndTwo", {4}, 2, {0, 1, 4, 2, 3}},
                    MoveRow{"ZeroOntoItself", {0}, 0, {0, 1, 2, 3, 4}}),
    [](const testing::TestParamInfo<MoveRow>& info) { return std::string(info.param.name); });

struct RefusedRow {
    const char* name;
    std::vector<qint64> indexes;
    qint64 target;
    const char* line;
};

// Tests show the row by its name.
void PrintTo(const RefusedRow& row, std::ostream* os) { *os << row.name; }

class RefusedMoves : public ManagerTest, public testing::WithParamInterface<RefusedRow> {};

TEST_P(RefusedMoves, MoveNothingAndSayWhy) {
    fill({"0", "1", "2"});
    const std::vector<QString> before = ids();
    manager.movePages(GetParam().indexes, GetParam().target);
    EXPECT_EQ(ids(), before);
    EXPECT_EQ(output.count(QString::fromUtf8(GetParam().line)), 1) << output.lines().join('\n').toStdString();
    EXPECT_EQ(contentChanged, 0);
    EXPECT_FALSE(undo.canUndo());
}

// With three pages, targets 0 to 3 are in range, so 4 is the first one refused. {0, 3} shows that
// one bad index stops the whole move, including the valid page 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedMoves,
    testing::Values(RefusedRow{"RepeatedIndex", {1, 2, 1}, 0, "Move refused, index given twice: 1"},
                    RefusedRow{"IndexPastTheEnd", {0, 3}, 0, "Move refused, no page at index: 3"},
                    RefusedRow{"NegativeIndex", {-1}, 0, "Move refused, no page at index: -1"},
                    RefusedRow{"TargetPastTheEnd", {0}, 4, "Move refused, target out of range: 4"},
                    RefusedRow{"NegativeTarget", {0}, -1, "Move refused, target out of range: -1"}),
    [](const testing::TestParamInfo<RefusedRow>& info) { return std::string(info.param.name); });

}  // namespace
