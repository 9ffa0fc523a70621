#include "SmartThumbnailFixture.h"

#include "MainController/MainViewController.h"
#include "SmartPDF/SmartPDFDocumentManager.h"
#include "support/Gate.h"

#include <QEnterEvent>
#include <QScrollBar>
#include <QMouseEvent>
#include <QWheelEvent>

#include <atomic>

namespace {

class CellTest : public SmartThumbnailFixture {
protected:
    void TearDown() override {
        gate.open();
        if (window) window->content()->waitUntilAllTasksAreFinished();
        SmartThumbnailFixture::TearDown();
    }
    SmartThumbnailListCell* cell(int row) const { return table->cellForRow(row); }
    static void enter(QWidget* widget) {
        QEnterEvent event(QPointF(5, 5), widget->mapTo(widget->window(), QPointF(5, 5)),
                          widget->mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(widget, &event);
    }
    static void leave(QWidget* widget) {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(widget, &event);
    }
    static bool overlayShown(SmartThumbnailListCell* cell) {
        return cell->actionViewContainer()->isVisible();
    }
    void press(int row, const char* button) {
        cell(row)->showOverlay();
        auto* control = cell(row)->actionViewContainer()->findChild<QAbstractButton*>(button);
        ASSERT_NE(control, nullptr) << button;
        ASSERT_TRUE(control->isVisible());
        // A real click: press and release inside the button.
        const QPointF centre = QRectF(control->rect()).center();
        const QPointF global = control->mapToGlobal(centre);
        QMouseEvent down(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(control, &down);
        QMouseEvent up(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
        QApplication::sendEvent(control, &up);
    }
    // Holds the window's task queue, so that what is scheduled stays in it to be seen.
    void occupyQueue() {
        window->content()->addTask(QStringLiteral("Busy"), [this](Task&) { gate.wait(); });
    }
    static int degrees(int rotation) { return ((rotation % 360) + 360) % 360; }
    int barriers() {
        int count = 0;
        window->content()->forEachTask([&](const std::shared_ptr<Task>& task) { count += task->barrier(); });
        return count;
    }

    fixtures::Gate gate;
};

// The overlay waits for the pointer to rest on the thumbnail; leaving earlier shows nothing.
TEST_F(CellTest, TheOverlayShowsOnceThePointerHasRested) {
    openPages(3);
    SmartThumbnailListCell* resting = cell(1);
    EXPECT_FALSE(overlayShown(resting));
    enter(resting);
    EXPECT_TRUE(resting->isOverlayPending());
    pumpEventsFor(SmartThumbnailListCell::kOverlayDelayMs / 2);
    EXPECT_FALSE(overlayShown(resting)) << "shown before the pointer rested";
    EXPECT_TRUE(fixtures::pumpEventsUntil([&] { return overlayShown(resting); }, 3000));
    const QStringList names = {"doRotateLeft", "doRemovePage", "doRotateRight"};
    for (const QString& name : names)
        EXPECT_NE(resting->actionViewContainer()->findChild<QAbstractButton*>(name), nullptr) << name.toStdString();
    leave(resting);
    EXPECT_FALSE(overlayShown(resting));

    SmartThumbnailListCell* passing = cell(2);
    enter(passing);
    pumpEventsFor(SmartThumbnailListCell::kOverlayDelayMs / 2);
    leave(passing);
    EXPECT_FALSE(passing->isOverlayPending());
    pumpEventsFor(SmartThumbnailListCell::kOverlayDelayMs);
    EXPECT_FALSE(overlayShown(passing));
}

// Starting to scroll, by wheel or by scroll bar, hides the overlay and drops a pending one.
TEST_F(CellTest, StartingToScrollHidesTheOverlay) {
    openPages(12);
    cell(0)->showOverlay();
    ASSERT_TRUE(overlayShown(cell(0)));
    enter(cell(1));
    QWheelEvent wheel(QPointF(20, 20), table->viewport()->mapToGlobal(QPointF(20, 20)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(table->viewport(), &wheel);
    EXPECT_FALSE(overlayShown(cell(0)));
    EXPECT_FALSE(cell(1)->isOverlayPending());

    const int first = table->firstShownRow();
    cell(first)->showOverlay();
    table->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_TRUE(cell(first) == nullptr || !overlayShown(cell(first)));

    // A scroll of the program's own (following the PDF view) is no scroll of the user's.
    const int shown = table->firstShownRow();
    cell(shown)->showOverlay();
    window->content()->pdfView()->goToPage(shown);
    fixtures::drainEvents();
    EXPECT_TRUE(overlayShown(cell(shown)));
}

// Removing a page from its overlay is followed by a "Summarize" barrier; turning it is not.
TEST_F(CellTest, RemoveSchedulesTheSummaryAndTurningDoesNot) {
    openPages(3);
    occupyQueue();
    const auto manager = document->manager();

    press(1, "doRotateLeft");
    EXPECT_EQ(degrees(manager->meta(1)->rotation), 270);
    press(2, "doRotateRight");
    EXPECT_EQ(degrees(manager->meta(2)->rotation), 90);
    EXPECT_EQ(barriers(), 0);
    EXPECT_EQ(pages(), (QStringList{"page 1", "page 2", "page 3"}));

    press(0, "doRemovePage");
    EXPECT_EQ(pages(), (QStringList{"page 2", "page 3"}));
    EXPECT_EQ(barriers(), 1);
    EXPECT_EQ(list->model()->rowCount(), 3) << "the table reloads";

    // Each change is a step of its own to undo.
    ASSERT_TRUE(document->undoManager()->undo());
    EXPECT_EQ(pages(), (QStringList{"page 1", "page 2", "page 3"}));
    ASSERT_TRUE(document->undoManager()->undo());
    EXPECT_EQ(degrees(manager->meta(2)->rotation), 0);
}

// A thumbnail whose list is gone has nowhere to act: its commands do nothing.
TEST_F(CellTest, CommandsWithoutAListDoNothing) {
    SmartThumbnailListCell orphan;
    orphan.setObjectValue(SmartThumbnail(QImage(), 0, nullptr));
    orphan.doRemovePage();
    orphan.doRotateLeft();
    orphan.doRotateRight();
    EXPECT_TRUE(orphan.objectValue()->isPlaceholder());
}

}  // namespace
