/*
 * Drives a document manager through insertion, removal, replacement, grouping and undo, and checks
 * that pages and their records move together. Tests typically seed pages with fill(), make a call,
 * then compare the log lines in output and the counters contentChanged and delegate.changes, so
 * wording and order of the log are part of what is checked. Undoing a removal or a replacement
 * runs back through insert or replace, and so logs and reports like a direct edit. Because whole
 * line lists are compared, output has to be emptied before a later step is looked at on its own.
 */
#include "ManagerFixture.h"

#include "Platform/Image.h"
#include "Platform/MainQueue.h"
#include "SmartPDF/RunOnMain.h"
#include "support/PumpEvents.h"
#include "Platform/Uuid.h"

#include <QImage>
#include <QStringList>

#include <atomic>
#include <thread>

namespace {

using Lines = QStringList;

// A new manager already holds an empty document rather than a null one, so pdfDoc() can be used
// before anything is loaded. Undo manager and delegate stay null until they are set.
TEST_F(ManagerTest, StartsEmpty) {
    SmartPDFDocumentManager fresh;
    EXPECT_TRUE(Platform::Uuid::isCanonical(fresh.id()));
    EXPECT_NE(fresh.id(), manager.id());
    ASSERT_TRUE(fresh.pdfDoc());
    EXPECT_EQ(fresh.pdfDoc()->pageCount(), 0);
    EXPECT_TRUE(fresh.pagesMeta().empty());
    EXPECT_EQ(fresh.pdfProducer(), "Quillo.app");
    EXPECT_EQ(fresh.originalBytes(), 0);
    EXPECT_EQ(fresh.documentBytes(), 0);
    EXPECT_FALSE(fresh.needsUpdateDocumentBytes());
    EXPECT_EQ(fresh.undoManager(), nullptr);
    EXPECT_EQ(fresh.delegate(), nullptr);
}

// Where an insertion lands, and what it writes.
struct InsertCase {
    qint64 index;
    bool inserted;
    // Read only for accepted rows, since the test returns early for refused ones and their 0
    // carries no meaning. It differs from index in the -1 row, where the page lands at 3.
    qint64 landsAt;
    const char* refusal;  // the line when refused
};

// Joins the manager fixture with the table, so each row runs on a manager of its own and sees no
// pages left by another row.
class InsertAt : public ManagerTest, public ::testing::WithParamInterface<InsertCase> {};

TEST_P(InsertAt, AppendsAtCountAndMinusOneAndRefusesBeyond) {
    fill({"A", "B", "C"});
    auto extra = document({"X"})->page(0);
    SmartPDFPageMeta meta;
    meta.originalPage = extra;
    manager.insert(extra, GetParam().index, meta);
    if (!GetParam().inserted) {
        // A refusal logs the attempt first and the reason second. Pages, notifications and the
        // undo stack must stay as fill() left them, or undo would offer a step for an edit that
        // never took place.
        EXPECT_EQ(output.lines(), (Lines{"Insert at: " + QString::number(GetParam().index),
                                         GetParam().refusal}));
        EXPECT_EQ(count(), 3);
        EXPECT_EQ(contentChanged, 0);
        EXPECT_FALSE(undo.canUndo());
        return;
    }
    EXPECT_EQ(output.lines(), (Lines{"Insert at: " + QString::number(GetParam().index),
                                     "Did change document (will notify!)"}));
    ASSERT_EQ(count(), 4);
    EXPECT_EQ(manager.page(GetParam().landsAt), extra);
    auto stored = manager.meta(GetParam().landsAt);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->id(), meta.id());
    EXPECT_FALSE(stored->fresh) << "prepared on insertion";
    // Already true when insert() returns, with no events run in between; records made by load()
    // get this answer in a later main step.
    EXPECT_TRUE(stored->originalPageHasText);
    EXPECT_EQ(contentChanged, 1);
    EXPECT_EQ(delegate.changes, 1);
    EXPECT_TRUE(manager.needsUpdateDocumentBytes());

    output.clear();
    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(count(), 3);
    // The undo step names the position the page really took, not the argument: after an insertion
    // at -1 it reads 3.
    EXPECT_EQ(output.lines().first(), "Undo step insert at:" + QString::number(GetParam().landsAt));
}

// The rows sit on both sides of each limit for three pages: 0 is the front, 3 equals the count and
// appends, 4 is the first index beyond. Below zero only -1 has a meaning, the end, so -2 is
// refused.
INSTANTIATE_TEST_SUITE_P(
    Table, InsertAt,
    ::testing::Values(InsertCase{0, true, 0, ""}, InsertCase{3, true, 3, ""},
                      InsertCase{-1, true, 3, ""},
                      InsertCase{4, false, 0, "Tried to insert a page out of index: 4"},
                      InsertCase{-2, false, 0, "Tried to insert a page out of index: -2"}));

// Here -1 is no shorthand for the end, unlike in insert(). SmartPDFNotFound is tried too because
// it is what a failed lookup returns, and passing that on must not remove a page.
TEST_F(ManagerTest, RemovalOutsideThePagesIsRefused) {
    fill({"A", "B", "C"});
    for (qint64 index : {qint64(3), qint64(-1), SmartPDFNotFound}) {
        output.clear();
        manager.remove(index);
        EXPECT_EQ(output.lines(), (Lines{"Remove at: " + QString::number(index),
                                         "Tried to remove a page out of index: " +
                                             QString::number(index)}));
    }
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(contentChanged, 0);
    EXPECT_FALSE(undo.canUndo());
}

// Undo has to restore the very same page object and a record with the same id, since later steps
// find records by id; an equal-looking copy would break them.
TEST_F(ManagerTest, UndoOfARemovalBringsBackTheSamePageAndRecord) {
    fill({"A", "B", "C"});
    auto page = manager.page(1);
    auto meta = manager.meta(1);
    manager.deletePage(1);
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(contentChanged, 1);

    output.clear();
    ASSERT_TRUE(undo.undo());
    // The undo step calls insert(), which logs and reports again, hence the second notification.
    // That call also registers the inverse that redo() runs below.
    EXPECT_EQ(output.lines(), (Lines{"Undo step remove at:1", "Insert at: 1",
                                     "Did change document (will notify!)"}));
    EXPECT_EQ(manager.page(1), page);
    EXPECT_EQ(manager.meta(1)->id(), meta->id());
    EXPECT_EQ(contentChanged, 2);

    ASSERT_TRUE(undo.redo());
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(manager.index(meta->id()), SmartPDFNotFound);
}

// The page object is first turned into an index, and the removal then goes by that index.
TEST_F(ManagerTest, DeletePageByPageObject) {
    fill({"A", "B", "C"});
    auto page = manager.page(2);
    manager.deletePage(page);
    EXPECT_EQ(count(), 2);
    output.clear();
    manager.deletePage(page);  // no longer in the document
    // The failed search yields SmartPDFNotFound, which is handed on to the removal and refused
    // there, so deleting a page twice does no harm to the two that remain.
    EXPECT_EQ(output.lines().first(), "Remove at: " + QString::number(SmartPDFNotFound));
    EXPECT_EQ(count(), 2);
}

// Misses are answered with SmartPDFNotFound for an index and with an empty result for a record or
// page; out-of-range positions are allowed as arguments.
TEST_F(ManagerTest, Lookups) {
    fill({"A", "B", "C"});
    const auto all = ids();
    EXPECT_EQ(manager.index(all[2]), 2);
    EXPECT_EQ(manager.index("no such id"), SmartPDFNotFound);
    EXPECT_EQ(manager.meta(all[1])->id(), all[1]);
    EXPECT_FALSE(manager.meta(QStringLiteral("no such id")));
    for (qint64 bad : {qint64(-1), qint64(3), SmartPDFNotFound}) {
        EXPECT_FALSE(manager.meta(bad));
        EXPECT_FALSE(manager.page(bad));
    }
    EXPECT_TRUE(manager.page(0));

    // Lookups hand out copies.
    auto copy = manager.meta(0);
    // Turning the copy must not reach the stored record. A changed record has to be handed back to
    // the manager, for instance through replace().
    copy->rotation = 90;
    EXPECT_EQ(manager.meta(0)->rotation, 0);
}

TEST_F(ManagerTest, ReplacePutsPageAndRecordInPlaceAndUndoes) {
    fill({"A", "B", "C"});
    auto before = manager.page(1);
    auto meta = *manager.meta(1);
    auto replacement = document({"Z"})->page(0);
    meta.rotation = 90;
    // The record keeps the id it had at position 1, so id and index agree. With false as the last
    // argument the given page object itself enters the document.
    manager.replace(1, replacement, meta, false);
    EXPECT_EQ(output.lines(), (Lines{"Replace at:1", "Did change document (will notify!)"}));
    EXPECT_EQ(manager.page(1), replacement);
    EXPECT_EQ(manager.meta(1)->rotation, 90);
    EXPECT_EQ(contentChanged, 1);

    output.clear();
    ASSERT_TRUE(undo.undo());
    // Undo is a second replace() with the old page and old record, so rotation returns from 90 to
    // 0 together with the page.
    EXPECT_EQ(output.lines(), (Lines{"Undo step replace at:1", "Replace at:1",
                                     "Did change document (will notify!)"}));
    EXPECT_EQ(manager.page(1), before);
    EXPECT_EQ(manager.meta(1)->rotation, 0);
    ASSERT_TRUE(undo.redo());
    EXPECT_EQ(manager.page(1), replacement);
}

// With true as the last argument a copy enters the document and the caller keeps its own page
// object, so identity has to differ while the text stays the same.
TEST_F(ManagerTest, ReplaceWithCloneInsertsACopy) {
    fill({"A", "B"});
    auto meta = *manager.meta(0);
    auto replacement = document({"Copied text"})->page(0);
    manager.replace(0, replacement, meta, true);
    auto landed = manager.page(0);
    ASSERT_TRUE(landed);
    EXPECT_NE(landed, replacement);
    EXPECT_TRUE(landed->string().contains("Copied text"));
}

// The text layer the page draws becomes content of the copy that enters the document.
TEST_F(ManagerTest, ReplaceWithCloneKeepsTheTextLayer) {
    fill({"A"});
    // The page has no text of its own, so anything string() finds later can only come from the
    // recognised words set on it.
    auto replacement = document({""})->page(0);
    SmartFoundPage found{SmartFoundSize(QSizeF(612, 792))};
    found.items = std::vector<SmartFoundItem>{SmartFoundItem("Recognised", SmartFoundBox(100, 100, 200, 30))};
    replacement->setFoundPage(found);
    manager.replace(0, replacement, *manager.meta(0), true);
    auto landed = manager.page(0);
    ASSERT_NE(landed, replacement);
    // The copy carries the words as page content and no separate layer; with both, the text would
    // be there twice.
    EXPECT_FALSE(landed->foundPage());
    EXPECT_TRUE(landed->string().contains("Recognised")) << landed->string().toStdString();
}

// Exchanging a page for itself is logged with an explanation, while an index outside the pages
// gives only the attempt line. Neither registers an undo step or notifies.
TEST_F(ManagerTest, ReplaceBySamePageOrOutsideChangesNothing) {
    fill({"A", "B"});
    auto meta = *manager.meta(0);
    manager.replace(0, manager.page(0), meta, false);
    EXPECT_EQ(output.lines(), (Lines{"Replace at:0",
                                     "Replacing pages only allowed with different page object, "
                                     "not equal ones!"}));
    output.clear();
    auto other = document({"Z"})->page(0);
    for (qint64 index : {qint64(-1), qint64(2), SmartPDFNotFound}) {
        output.clear();
        manager.replace(index, other, meta, false);
        EXPECT_EQ(output.lines(), (Lines{"Replace at:" + QString::number(index)}));
    }
    // output was cleared on each turn, so it holds just the line of the last one, where
    // SmartPDFNotFound prints as the largest qint64.
    EXPECT_EQ(output.count("Replace at:9223372036854775807"), 1);
    EXPECT_EQ(contentChanged, 0);
    EXPECT_FALSE(undo.canUndo());
    EXPECT_NE(manager.page(0), other);
}

// A replacement whose index was seen before a removal goes to the record with its id; when
// that record is gone, the page is dropped.
TEST_F(ManagerTest, ReplaceFollowsTheRecordsId) {
    fill({"A", "B", "C", "D"});
    const SmartPDFPageMeta target = *manager.meta(2);
    const auto targetPage = manager.page(2);
    const auto last = manager.page(3);
    manager.remove(0);  // the target now stands at 1, the last page at 2

    auto replacement = document({"Z"})->page(0);
    reset();
    // After the removal the order is B, C, D. Index 2 is in range but now belongs to D, so going
    // by index alone would overwrite the wrong page; the id of the target leads to 1 instead.
    manager.replace(2, replacement, target, false);
    EXPECT_EQ(manager.page(1), replacement);
    EXPECT_EQ(manager.meta(1)->id(), target.id());
    EXPECT_EQ(manager.page(2), last);
    EXPECT_EQ(output.lines(), (Lines{"Replace at:2", "Did change document (will notify!)"}));

    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(manager.page(1), targetPage);

    manager.remove(1);  // the target's record is gone
    reset();
    // Index 1 is valid again and holds D, yet the id is found nowhere, so the replacement is
    // dropped rather than put over D.
    manager.replace(1, replacement, target, false);
    EXPECT_EQ(output.lines(),
              (Lines{"Replace at:1", "Replace dropped, no record with id " + target.id()}));
    EXPECT_EQ(contentChanged, 0);
    EXPECT_EQ(manager.index(target.id()), SmartPDFNotFound);
    EXPECT_EQ(manager.pdfDoc()->indexForPage(replacement.get()), -1);
}

TEST_F(ManagerTest, AddPageMakesThePageTheOriginalUnlessThereIsAnImage) {
    auto page = document({"A"})->page(0);
    QString id = manager.addPage(page);
    auto meta = manager.meta(id);
    ASSERT_TRUE(meta);
    EXPECT_EQ(meta->originalPage, page);
    EXPECT_EQ(count(), 1);

    SmartPDFPageMeta withImage;
    // A record that already has an original image keeps that as its source, so originalPage stays
    // empty instead of being filled with the added page.
    withImage.originalImage = Platform::Image(QSizeF(10, 10));
    auto second = document({"B"})->page(0);
    EXPECT_EQ(manager.addPage(second, 0, withImage), withImage.id());
    EXPECT_FALSE(manager.meta(0)->originalPage);
    EXPECT_EQ(manager.page(0), second);
}

// The three silent lines are the two removals and the end of the inner group; only the end of the
// outer group notifies. The removals also form a single undo step.
TEST_F(ManagerTest, GroupsReportOnceWhenTheOutermostEnds) {
    fill({"A", "B"});
    manager.group([&] {
        manager.group([&] { manager.remove(0); });
        manager.remove(0);
    });
    EXPECT_EQ(output.count("Did change document (silently)"), 3);
    EXPECT_EQ(output.count("Did change document (will notify!)"), 1);
    EXPECT_EQ(output.lines().last(), "Did change document (will notify!)");
    EXPECT_EQ(contentChanged, 1);
    EXPECT_EQ(delegate.changes, 1);

    // One undo puts both pages back.
    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(count(), 2);
    EXPECT_FALSE(undo.canUndo());

    // A group that changed nothing still reports.
    reset();
    manager.group([] {});
    EXPECT_EQ(contentChanged, 1);
}

// Inserting a document of two pages counts as one change and the removal as another, which makes
// two. A missing undo manager only means that no steps are registered.
TEST_F(ManagerTest, WithoutUndoManagerChangesAreMadeAndReported) {
    manager.setUndoManager(nullptr);
    manager.insertDocument(document({"A", "B"}));
    manager.remove(0);
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(contentChanged, 2);
    EXPECT_FALSE(undo.canUndo());
}

TEST_F(ManagerTest, DelegateIsHeldWeakly) {
    auto gone = std::make_unique<CountingDelegate>();
    manager.setDelegate(gone.get());
    EXPECT_EQ(manager.delegate(), gone.get());
    gone.reset();
    EXPECT_EQ(manager.delegate(), nullptr);
    // The content notification does not depend on the delegate: it still arrives once after the
    // delegate has been destroyed.
    manager.addPage(document({"A"})->page(0));  // no call to a delegate that is gone
    EXPECT_EQ(contentChanged, 1);
}

TEST_F(ManagerTest, WaitUntilDoneWritesItsLine) {
    manager.waitUntilDone();
    EXPECT_EQ(output.lines(), (Lines{"Wait until PDF manipulations are done"}));
}

// From a worker, changes run on the main thread and waitUntilDone() returns after every block
// queued before it.
TEST_F(ManagerTest, WorkerChangesRunOnTheMainThreadAndWaitUntilDoneWaits) {
    auto doc = document({"A", "B"});
    bool queuedRan = false;  // main thread only
    bool changeOnMain = false;
    delegate.changes = 0;
    // Records which thread the notification arrives on, then counts it through the base class. It
    // is declared before the worker starts and outlives it, because the worker is joined in this
    // scope.
    struct MainCheck : CountingDelegate {
        bool* onMain;
        void documentDidChange() override {
            *onMain = isMainQueue();
            CountingDelegate::documentDidChange();
        }
    } check;
    check.onMain = &changeOnMain;
    manager.setDelegate(&check);

    std::atomic<bool> done{false}, sawQueued{false};
    std::thread worker([&] {
        manager.insertDocument(doc);
        Platform::MainQueue::async([&] { queuedRan = true; });
        manager.waitUntilDone();
        // queuedRan is a plain bool, so it is read on the main thread, where it was written, and
        // only the atomic result crosses threads.
        runOnMain([&] { sawQueued = queuedRan; });
        done = true;
    });
    // Events must be pumped before join(): the worker waits for the main thread, and joining first
    // would leave the two waiting for each other.
    EXPECT_TRUE(fixtures::pumpEventsUntil([&] { return done.load(); }));
    worker.join();
    EXPECT_TRUE(sawQueued);
    EXPECT_TRUE(changeOnMain);
    EXPECT_EQ(check.changes, 1);
    EXPECT_EQ(contentChanged, 1);
    EXPECT_EQ(count(), 2);
}

// The window reads the records often: a copy of them shares their words and pixels, and a
// holder that changes its copy's text puts a new text in place without touching the others.
TEST_F(ManagerTest, CopiesOfTheRecordsShareTheirTextAndImages) {
    SmartPDFPageMeta record;
    QImage pixels(40, 20, QImage::Format_RGB32);
    pixels.fill(Qt::white);
    record.thumbnailImage = Platform::Image(pixels, QSizeF(40, 20));
    SmartFoundPage words(SmartFoundSize(QSizeF(40, 20)));
    words.items = std::vector<SmartFoundItem>{SmartFoundItem("kept", SmartFoundBox(1, 1, 9, 9))};
    record.foundPage = words;
    manager.insertImage(Platform::Image(pixels, QSizeF(40, 20)), record);

    std::vector<SmartPDFPageMeta> first = manager.pagesMeta();
    const std::vector<SmartPDFPageMeta> second = manager.pagesMeta();
    ASSERT_EQ(first.size(), 1u);
    ASSERT_TRUE(first[0].foundPage && first[0].originalImage && first[0].thumbnailImage);
    // Addresses are compared, not contents, since equal contents would also pass if each copy had
    // duplicated the words and pixels.
    EXPECT_EQ(&*first[0].foundPage, &*second[0].foundPage);
    EXPECT_EQ(&*first[0].originalImage, &*second[0].originalImage);
    EXPECT_EQ(&*first[0].thumbnailImage, &*second[0].thumbnailImage);
    EXPECT_EQ(&*first[0].foundPage, &*manager.meta(0)->foundPage);

    SmartFoundPage other(SmartFoundSize(QSizeF(40, 20)));
    other.items = std::vector<SmartFoundItem>{SmartFoundItem("other", SmartFoundBox(1, 1, 9, 9))};
    // Assigning puts a new text into this one copy. Writing through the shared text instead would
    // show up in second and in the manager.
    first[0].foundPage = other;
    EXPECT_EQ((*manager.meta(0)->foundPage->items)[0].text, QString("kept"));
    EXPECT_EQ((*second[0].foundPage->items)[0].text, QString("kept"));
}

TEST_F(ManagerTest, DebugInfoSummarisesPagesAndRecords) {
    fill({"Hello", ""});
    QVariantMap info = manager.debugInfo();
    EXPECT_EQ(info["count"].toInt(), 2);
    QVariantList pages = info["pages"].toList();
    ASSERT_EQ(pages.size(), 2);
    QVariantMap first = pages[0].toMap();
    EXPECT_EQ(first["meta"].toMap()["id"].toString(), ids()[0]);
    // "Hello" has five characters; the lower bound leaves room for white space the text extraction
    // may add.
    EXPECT_GE(first["page"].toMap()["stringCount"].toInt(), 5);
    EXPECT_EQ(pages[1].toMap()["page"].toMap()["stringCount"].toInt(), 0);
}

// The undo manager outlives the document manager here. Steps left behind would call into a
// destroyed object, so the manager has to take them out when it goes.
TEST_F(ManagerTest, ManagerGoneTakesItsUndoStepsAlong) {
    {
        SmartPDFDocumentManager shortLived;
        shortLived.setUndoManager(&undo);
        shortLived.addPage(document({"A"})->page(0));
        EXPECT_TRUE(undo.canUndo());
    }
    EXPECT_FALSE(undo.canUndo());
}

}  // namespace
