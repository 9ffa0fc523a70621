#include "SmartThumbnailFixture.h"

#include "PDFAndThumbnails/Thumbnails/SmartThumbnailFooter.h"
#include "SmartPDF/SmartPDFDocumentManager.h"
#include "Kit/VyrPasteboard.h"
#include "Kit/VyrPasteboardDelegate.h"
#include "SmartPDF/SmartPDFPage.h"


namespace {

using Fixture = SmartThumbnailFixture;

// Rows are the pages in order, then the footer; only page rows can be selected or dragged.
TEST_F(Fixture, ThreePagesGiveFourRowsTheLastOfThemTheFooter) {
    openPages(3);
    SmartThumbnailListModel* model = list->model();
    ASSERT_EQ(model->rowCount(), 4);
    for (int row = 0; row < 3; ++row) {
        const Qt::ItemFlags flags = model->flags(model->index(row));
        EXPECT_TRUE(flags & Qt::ItemIsSelectable) << row;
        EXPECT_TRUE(flags & Qt::ItemIsDragEnabled) << row;
        ASSERT_NE(table->cellForRow(row), nullptr) << row;
        EXPECT_EQ(table->cellForRow(row)->objectValue()->index(), row);
    }
    const Qt::ItemFlags footer = model->flags(model->index(3));
    EXPECT_FALSE(footer & Qt::ItemIsSelectable);
    EXPECT_FALSE(footer & Qt::ItemIsDragEnabled);
    EXPECT_EQ(table->cellForRow(3), nullptr);
    ASSERT_TRUE(table->footerView()->isVisible());
    EXPECT_EQ(table->footerView()->geometry(), table->visualRect(model->index(3)));
    EXPECT_EQ(list->pasteboardData({3}), nullptr) << "the footer carries nothing";
    EXPECT_EQ(list->objectValue(3).index(), -1);

    // A click on the footer selects nothing; a click on a page selects it.
    table->selectionModel()->select(model->index(3), QItemSelectionModel::Select);
    EXPECT_TRUE(table->selectedRows().empty());
    table->selectionModel()->select(model->index(1), QItemSelectionModel::Select);
    EXPECT_EQ(table->selectedRows(), std::vector<int>{1});
}

TEST_F(Fixture, WithoutAControllerOnlyTheFooterIsThere) {
    SmartThumbnailList lone;
    EXPECT_EQ(lone.model()->rowCount(), 1);
    EXPECT_EQ(lone.objectValue(0).index(), -1);
    EXPECT_TRUE(lone.objectValue(0).isPlaceholder());
    EXPECT_EQ(lone.validateDrop(nullptr, 0, SmartThumbnailList::DropAbove), Qt::IgnoreAction)
        << "there is nothing of its own to drop";
}

struct Move {
    const char* name;
    QList<int> rows;
    int target;  // the row the drop lands above
    QStringList order;
};
void PrintTo(const Move& move, std::ostream* os) { *os << move.name; }

class Moves : public SmartThumbnailFixture, public testing::WithParamInterface<Move> {};

// A drag dropped between rows moves the pages there (records with them) in one undo step, and
// the table reloads once, after the move.
TEST_P(Moves, DroppedBetweenRowsTheRowsMoveThereInOneUndoStep) {
    openPages(3);
    const QStringList before = pages();
    const QStringList idsBefore = ids();
    int resets = 0;
    QObject::connect(list->model(), &QAbstractItemModel::modelReset, [&] { ++resets; });
    int contentChanges = 0;
    const auto observer = Platform::NotificationCenter::defaultCenter().addObserver(
        SmartPDFDocumentContentChanged, nullptr, [&](const Platform::Notification&) { ++contentChanges; });

    const auto data = dragOf(GetParam().rows);
    const int target = GetParam().target;
    // The upper quarter of the row drops above it.
    const auto [moveTaken, dropTaken] = dragAndDrop(*data, pointIn(target, 0.1));
    Platform::NotificationCenter::defaultCenter().removeObserver(observer);
    EXPECT_TRUE(moveTaken);
    EXPECT_TRUE(dropTaken);

    EXPECT_EQ(pages(), GetParam().order);
    QStringList expectedIds;
    for (const QString& text : GetParam().order) expectedIds << idsBefore[before.indexOf(text)];
    EXPECT_EQ(ids(), expectedIds) << "the records move with their pages";
    EXPECT_GE(contentChanges, 1);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(table->cellForRow(0)->objectValue()->index(), 0);

    Platform::UndoManager* undo = document->undoManager();
    ASSERT_TRUE(undo->undo());
    EXPECT_EQ(pages(), before);
    EXPECT_EQ(ids(), idsBefore);
    EXPECT_FALSE(undo->canUndo());
}

INSTANTIATE_TEST_SUITE_P(
    Table, Moves,
    testing::Values(Move{"FirstPageToTheEnd", {0}, 3, {"page 2", "page 3", "page 1"}},
                    Move{"LastPageToTheFront", {2}, 0, {"page 3", "page 1", "page 2"}},
                    Move{"FirstAndLastBetweenTheOthers", {0, 2}, 1, {"page 1", "page 3", "page 2"}}),
    [](const testing::TestParamInfo<Move>& info) { return std::string(info.param.name); });

// The lower quarter of a row drops above the next one: dropping onto the last page's bottom
// edge puts the first page after it.
TEST_F(Fixture, TheLowerEdgeOfARowDropsBelowIt) {
    openPages(3);
    const auto data = dragOf({0});
    EXPECT_EQ(dragAndDrop(*data, pointIn(2, 0.9)), std::make_pair(true, true));
    EXPECT_EQ(pages(), (QStringList{"page 2", "page 3", "page 1"}));
}

struct Refusal {
    const char* name;
    int row;
    SmartThumbnailList::DropOperation operation;
};
void PrintTo(const Refusal& refusal, std::ostream* os) { *os << refusal.name; }

class Refusals : public SmartThumbnailFixture, public testing::WithParamInterface<Refusal> {};

TEST_P(Refusals, TheDropIsRefusedAndNothingMoves) {
    openPages(3);
    const auto data = dragOf({0});
    EXPECT_EQ(list->validateDrop(data.get(), GetParam().row, GetParam().operation), Qt::IgnoreAction);
    EXPECT_EQ(pages(), (QStringList{"page 1", "page 2", "page 3"}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, Refusals,
    testing::Values(Refusal{"OntoAPageRow", 1, SmartThumbnailList::DropOn},
                    Refusal{"OntoTheFooter", 3, SmartThumbnailList::DropOn},
                    Refusal{"BelowTheFooter", 4, SmartThumbnailList::DropAbove},
                    Refusal{"AboveNoRow", -1, SmartThumbnailList::DropAbove}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// The middle of a row is a drop onto it: refused, and the drag shows no place to land.
TEST_F(Fixture, ADropOntoTheMiddleOfARowMovesNothing) {
    openPages(3);
    const auto data = dragOf({0});
    EXPECT_EQ(dragAndDrop(*data, pointIn(1, 0.5)), std::make_pair(false, false));
    EXPECT_FALSE(table->findChild<QWidget*>(QStringLiteral("dropIndicator"))->isVisible());
    EXPECT_EQ(pages(), (QStringList{"page 1", "page 2", "page 3"}));
    EXPECT_TRUE(document->undoManager()->canUndo() == false);
}

// Rows carry their numbers, which mean something only in the list they come from: rows of
// another window's list, or anything else of the same type, are not taken.
TEST_F(Fixture, RowsOfAnotherListAreNotTaken) {
    openPages(3);
    SmartThumbnailList* first = list;
    const auto theirs = dragOf({0});
    openPages(3);
    ASSERT_NE(list, first);
    EXPECT_EQ(list->validateDrop(theirs.get(), 3, SmartThumbnailList::DropAbove), Qt::IgnoreAction);
    QMimeData forged;
    forged.setData(list->dragDropType(), "0");
    EXPECT_EQ(list->validateDrop(&forged, 3, SmartThumbnailList::DropAbove), Qt::IgnoreAction);
    EXPECT_EQ(dragAndDrop(forged, pointIn(3, 0.1)), std::make_pair(false, false));
    EXPECT_EQ(pages(), (QStringList{"page 1", "page 2", "page 3"}));
}

// Lines that are no row number are skipped; the others still move.
TEST_F(Fixture, DraggedTextsThatAreNoRowNumbersAreSkipped) {
    openPages(3);
    const auto data = dragOf({2});
    data->setData(list->dragDropType(), "x\n2\n\n1.5");
    EXPECT_TRUE(list->acceptDrop(data.get(), 0, SmartThumbnailList::DropAbove));
    EXPECT_EQ(pages(), (QStringList{"page 3", "page 1", "page 2"}));
}

// Files, images and other content dragged onto the sidebar are not the list's: they go on to
// the window, whose pasteboard helper imports them.
class Importer : public VyrPasteboardDelegate {
public:
    bool handlePasteboardDataFromURL(const QUrl& url, const QVariant&) override {
        urls << url;
        return true;
    }
    bool handlePasteboardData(const QByteArray&, unsigned, const QVariant&) override { return true; }
    QList<QUrl> urls;
};

TEST_F(Fixture, OtherDragsGoOnToTheWindow) {
    openPages(2);
    Importer importer;
    window->pasteboardHelper()->setDelegate(&importer);
    QMimeData files;
    const QUrl file = QUrl::fromLocalFile(writePdf(QStringLiteral("more.pdf"), {"more"}));
    files.setUrls({file});
    const QPoint point = pointIn(0, 0.1);
    QDragEnterEvent enter(point, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(table->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted()) << "the window takes it";
    QDropEvent drop(QPointF(table->viewport()->mapTo(window, point)), Qt::CopyAction, &files,
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &drop);
    window->pasteboardHelper()->setDelegate(nullptr);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(importer.urls, QList<QUrl>{file});
    EXPECT_EQ(pages(), (QStringList{"page 1", "page 2"})) << "the list moved nothing";
}

// Every change of the page list reloads the table.
TEST_F(Fixture, ContentChangesReloadTheTable) {
    openPages(2);
    document->manager()->deletePage(0);
    EXPECT_EQ(list->model()->rowCount(), 2);
    document->manager()->insertDocument(SmartPDFDocument::initWithData(fixtures::textPdf({"a", "b"})));
    EXPECT_EQ(list->model()->rowCount(), 4);
    ASSERT_NE(table->cellForRow(2), nullptr);
    EXPECT_EQ(table->cellForRow(2)->objectValue()->index(), 2);
    EXPECT_TRUE(table->footerView()->isVisible());
    EXPECT_EQ(table->footerView()->geometry(), table->visualRect(list->model()->index(3)));
}

// Selecting a row shows its page; the PDF view's page changes move the table to its row and
// leave the selection alone.
TEST_F(Fixture, SelectionShowsThePageAndThePDFViewsPageIsFollowed) {
    openPages(12);
    SmartPDFView* view = window->content()->pdfView();
    table->selectionModel()->select(list->model()->index(5), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(view->currentPageIndex(), 5);

    table->clearSelection();
    view->goToPage(11);
    fixtures::drainEvents();
    EXPECT_LE(table->firstShownRow(), 11);
    EXPECT_GE(table->lastShownRow(), 11);
    EXPECT_TRUE(table->selectedRows().empty());
    view->goToPage(0);
    fixtures::drainEvents();
    EXPECT_EQ(table->firstShownRow(), 0);
    EXPECT_TRUE(table->selectedRows().empty());
}

// The selection stays on its rows across a reload, without moving the PDF view.
TEST_F(Fixture, AReloadKeepsTheSelectedRows) {
    openPages(4);
    SmartPDFView* view = window->content()->pdfView();
    table->selectionModel()->select(list->model()->index(2), QItemSelectionModel::ClearAndSelect);
    view->goToPage(0);
    list->reloadData();
    EXPECT_EQ(table->selectedRows(), std::vector<int>{2});
    EXPECT_EQ(view->currentPageIndex(), 0);
}

}  // namespace
