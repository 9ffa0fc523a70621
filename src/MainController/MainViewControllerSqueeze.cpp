// Squeezing every page of the document with a compression mode.
#include "MainController/MainViewController.h"

#include "Common/UserNotificationCenter.h"
#include "Kit/QZLocalize.h"
#include "Kit/VyrLocalize.h"
#include "Kit/VyrLog.h"
#include "Kit/VyrQueue.h"
#include "MainController/Squeeze/SqueezeReport.h"
#include "MainWindow/Window.h"
#include "SmartPDF/SmartPDFDocumentManager.h"
#include "SmartPDF/SmartPDFSqueezeModes.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QPointer>

namespace {

const QString kOriginal = QStringLiteral("original");

}  // namespace

// The menu belongs to parent, or to the caller when parent is null. The items belong to the menu,
// so their connections end with it.
QMenu* MainViewController::squeezeMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    for (const SmartPDFSqueezeModePtr& mode : squeezeModes()) {
        if (!mode) continue;
        QAction* item = menu->addAction(QZLocalize::localize(mode->title()));
        item->setData(mode->id());
        connect(item, &QAction::triggered, this, [this, item] { doSqueezeParam(item); });
    }
    return menu;
}

void MainViewController::doSqueeze() {
    VYR_LOG_INFO(QStringLiteral("Manual open squeeze menu"));
    // exec() below runs a nested event loop in which the window can be destroyed, so the pointer
    // is guarded and tested again before continuity is allowed once more.
    QPointer<Window> shown = qobject_cast<Window*>(window());
    if (!shown) return;
    shown->setDisallowContinuity(true);
    {
        // Returns when the menu closes; a chosen item has been applied by then.
        std::unique_ptr<QMenu> menu(squeezeMenu());
        menu->exec(QCursor::pos());
    }
    if (shown) shown->setDisallowContinuity(false);
}

void MainViewController::doSqueezeParam(QAction* sender) {
    VYR_LOG_INFO(QStringLiteral("Manual apply chosen squeeze"));
    SmartPDFSqueezeModePtr mode;
    const QVariant data = sender ? sender->data() : QVariant();
    // The mode list is asked only for a string id other than "original". In the other cases the
    // mode stays null, and the pages are queued without one.
    if (data.typeId() == QMetaType::QString && data.toString() != kOriginal)
        mode = squeezeMode(data.toString());

    // The manager's pending work ends first, so that the size and the page list include it. The
    // size has to be read before the page tasks are queued, as the report compares the new size
    // with it.
    manager()->waitUntilDone();
    const qint64 oldBytes = manager()->documentBytes();
    for (const SmartPDFPageMeta& meta : manager()->pagesMeta()) squeezeForPage(meta.id(), mode);
    // Waits for every page task just queued, and for any earlier work still queued.
    addBarrierTask(QStringLiteral("Summarize"),
                   [this, oldBytes](Task&) { summarizeSqueeze(oldBytes); });
}

// The task keeps the page's id and not its index, since pages may be moved or removed before it
// runs.
void MainViewController::squeezeForPage(const QString& id, const SmartPDFSqueezeModePtr& mode) {
    VYR_LOG_INFO(QStringLiteral("Schedule Squeeze for page ") + id);
    addTask(QStringLiteral("File Size Reduction"),
            [this, id, mode](Task& task) { performSqueeze(id, mode, task); });
}

void MainViewController::performSqueeze(const QString& id, const SmartPDFSqueezeModePtr& mode,
                                        Task&) {
    manager()->waitUntilDone();
    // A page removed since the command ends its task quietly.
    if (!manager()->meta(manager()->index(id))) return;
    // Only the squeeze field is set, on the record that store() passes in, so its other fields
    // keep their values. A null mode replaces a former one too.
    manager()->store(id, [&mode](SmartPDFPageMeta& record) { record.squeeze = mode; });
}

void MainViewController::summarizeSqueeze(qint64 oldBytes) {
    // The barrier waits for the page tasks; this waits for the work they have left with the
    // manager.
    manager()->waitUntilDone();
    // The report reads the window and posts a notification, so it moves from the worker to the
    // main thread.
    VyrQueue::main([this, oldBytes] { notifySqueezeResult(oldBytes); }, false);
}

void MainViewController::notifySqueezeResult(qint64 oldBytes) {
    // Recounted first, as documentBytes() could otherwise still give the size from before the
    // squeeze.
    manager()->updateDocumentBytesIfNeeded();
    const qint64 bytes = manager()->documentBytes();
    VYR_LOG_INFO(QStringLiteral("New data %1 vs old %2").arg(bytes).arg(oldBytes));
    const std::optional<QString> subtitle =
        SqueezeReport::subtitle(bytes, oldBytes, manager()->originalBytes());
    // Without a subtitle the change is too small to tell the user about, and the log line is the
    // only trace.
    if (!subtitle) return;

    UserNotification notification;
    notification.title = lc(QStringLiteral("Quillo"));
    notification.subtitle = *subtitle;
    notification.actionButtonTitle = lc(QStringLiteral("Open"));
    notification.sound = false;
    // A click brings the document's window to the front.
    notification.activated = [shown = QPointer<QWidget>(window())] {
        if (!shown) return;
        shown->show();
        shown->raise();
        shown->activateWindow();
    };
    UserNotificationCenter::defaultUserNotificationCenter().scheduleNotification(
        std::move(notification));
}
