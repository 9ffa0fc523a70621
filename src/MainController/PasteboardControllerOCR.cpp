// Text recognition of pages.
#include "MainController/PasteboardController.h"

#include "Kit/OCR/PageRecognition.h"
#include "Kit/VyrLog.h"
#include "SmartPDF/SmartPDFDocumentManager.h"

#include <QStringList>

void PasteboardController::ocrForPage(const QString& id) {
    VYR_LOG_INFO(QStringLiteral("Schedule OCR for page ") + id);
    addTask(QStringLiteral("Text Recognition"), [this, id](Task& task) { performOCR(id, task); });
}

void PasteboardController::performOCR(const QString& id, Task& task) {
    // Waits for pending page changes, tests for cancellation before the image, before and
    // while the engine runs and before storing, and logs the pages it cannot recognise.
    PageRecognition(*manager()).performOCR(id, &task);
}

void PasteboardController::triggerOCR() {
    VYR_LOG_INFO(QStringLiteral("Schedule trigger OCR"));
    // Queued behind the main steps already posted, so the page list read is the one they
    // leave; a window closed before it runs drops it with its pending calls.
    QMetaObject::invokeMethod(
        this,
        [this] {
            manager()->waitUntilDone();
            for (const SmartPDFPageMeta& meta : manager()->pagesMeta()) ocrForPage(meta.id());
            addBarrierTask(QStringLiteral("Summarize"), [this](Task&) { summarize(); });
        },
        Qt::QueuedConnection);
}

void PasteboardController::doOCR() {
    VYR_LOG_INFO(QStringLiteral("Manual trigger OCR"));
    triggerOCR();
}
