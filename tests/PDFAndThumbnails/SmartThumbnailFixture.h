#pragma once

#include "MainWindow/DocumentFixture.h"

#include "MainWindow/MainWindowController.h"
#include "MainWindow/Window.h"
#include "PDFAndThumbnails/PDFView/SmartPDFView.h"
#include "PDFAndThumbnails/Rendering/PageThumbnails.h"
#include "PDFAndThumbnails/Thumbnails/SmartThumbnailList.h"
#include "PDFAndThumbnails/Thumbnails/SmartThumbnailListCell.h"
#include "PDFAndThumbnails/Thumbnails/SmartThumbnailListModel.h"
#include "PDFAndThumbnails/Thumbnails/SmartThumbnailTableView.h"
#include "Platform/SettingsKeys.h"
#include "Platform/UndoManager.h"
#include "Platform/UserDefaults.h"

#include <QApplication>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

#include <memory>
#include <string>
#include <vector>

// A shown document window of pages "page 1", "page 2", ..., and its thumbnail list.
class SmartThumbnailFixture : public DocumentFixture {
protected:
    void SetUp() override {
        DocumentFixture::SetUp();
        Platform::UserDefaults::standard().removeObject(Platform::SettingsKey::SidebarVisible);
    }

    void openPages(int count, QSize windowSize = QSize(900, 1000)) {
        std::vector<std::string> texts;
        for (int i = 1; i <= count; ++i) texts.push_back("page " + std::to_string(i));
        document = open(writePdf(QStringLiteral("pages%1.pdf").arg(++opened), texts));
        ASSERT_NE(document, nullptr);
        window = document->windowControllers().front()->window();
        window->resize(windowSize);
        fixtures::drainEvents();
        list = window->content()->pdfTumbnailController();
        ASSERT_NE(list, nullptr);
        table = list->tableView();
        document->undoManager()->removeAllActions();
    }
    QStringList pages() const { return pageTexts(document); }
    QStringList ids() const {
        QStringList all;
        for (const SmartPDFPageMeta& meta : document->manager()->pagesMeta()) all << meta.id();
        return all;
    }
    bool waitForThumbnails() {
        return fixtures::pumpEventsUntil([&] { return list->thumbnails().renderer().pendingCount() == 0; }, 20000);
    }
    // The rows' data as a drag of them carries it; owned by the caller.
    std::unique_ptr<QMimeData> dragOf(const QList<int>& rows) {
        return std::unique_ptr<QMimeData>(list->pasteboardData(rows));
    }
    // A point of the table's viewport in the row, `fraction` of its height from its top.
    QPoint pointIn(int row, double fraction) const {
        const QRect rect = table->visualRect(list->model()->index(row));
        return QPoint(rect.center().x(), rect.top() + int(rect.height() * fraction));
    }
    // A drag entering the table, moving over the point, then dropped there: whether the move
    // and the drop were taken.
    std::pair<bool, bool> dragAndDrop(const QMimeData& data, QPoint point) {
        QDragEnterEvent enter(point, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(table->viewport(), &enter);
        QDragMoveEvent move(point, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(table->viewport(), &move);
        QDropEvent drop(QPointF(point), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(table->viewport(), &drop);
        return {move.isAccepted(), drop.isAccepted()};
    }

    // Serves events for the time given.
    static void pumpEventsFor(int msecs) {
        fixtures::pumpEventsUntil([] { return false; }, msecs);
    }

    SmartDocument* document = nullptr;
    Window* window = nullptr;
    SmartThumbnailList* list = nullptr;
    SmartThumbnailTableView* table = nullptr;
    int opened = 0;
};
