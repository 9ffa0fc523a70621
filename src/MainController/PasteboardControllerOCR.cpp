// Text recognition of pages.
#include "MainController/PasteboardController.h"

#include "Kit/PageRecognition.h"
#include "Kit/VyrLog.h"

void PasteboardController::ocrForPage(const QString& id) {
    VYR_LOG_INFO(QStringLiteral("Schedule OCR for page ") + id);
    addTask(QStringLiteral("Text Recognition"), [this, id](Task& task) { performOCR(id, task); });
}

void PasteboardController::performOCR(const QString& id, Task& task) {
    PageRecognition(*manager()).performOCR(id, &task);
}
