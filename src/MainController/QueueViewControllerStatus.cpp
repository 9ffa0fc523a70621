/*
 * Works out what the status row shows. Progress may be computed on any thread, but the widgets are
 * touched on the main thread, so the numbers travel there by value in a posted call. The size,
 * message and engine texts are rebuilt whole at each update, from the manager, the caller and the
 * settings.
 */
#include "MainController/QueueViewController.h"

#include "Kit/VisionLanguageName.h"
#include "Kit/VyrLocalize.h"
#include "Kit/OCR/VyrOCRVision.h"
#include "Kit/VyrQueue.h"
#include "MainController/ProgressIndicator.h"
#include "Platform/ByteCountFormatter.h"
#include "Platform/SettingsKeys.h"
#include "Platform/UserDefaults.h"
#include "SmartPDF/SmartPDFDocumentManager.h"

#include <QLabel>
#include <QTimer>

#include <algorithm>

namespace Key = Platform::SettingsKey;

double QueueViewController::lastMax() const {
    std::lock_guard lock(progressMutex_);
    return lastMax_;
}

void QueueViewController::updateProgress() {
    // Called on several threads at once: one computation at a time, and the display posted in
    // the order the computations were made.
    std::lock_guard lock(progressMutex_);
    const double count = double(tasks_.operationCount());
    // Grows with the batch and falls back to 0 when the queue empties, so the next batch starts a
    // new scale.
    lastMax_ = count >= 1 ? std::max(lastMax_, count) : 0;
    double total = 0;
    forEachTask([&total](const std::shared_ptr<Task>& task) { total += task->progress(); });
    const double max = lastMax_;
    QMetaObject::invokeMethod(
        this,
        [this, count, max, total] {
            progressBox_->setHidden(count == 0);
            progressIndicator_->setMaxValue(max);
            // Finished tasks count 1 each and unfinished ones their own share: with a maximum of
            // 10, 6 tasks left and two of them half done, the value is 4 + 1 = 5.
            progressIndicator_->setDoubleValue((max - count) + total);
            emit toolbarValidationRequested();
        },
        Qt::QueuedConnection);
}

void QueueViewController::updateStatus() {
    const qint64 bytes = manager_ ? qint64(manager_->documentBytes()) : 0;
    statusLabel_->setHidden(bytes <= 0);
    statusLabel_->setText(Platform::ByteCountFormatter::fileSize(bytes));
}

void QueueViewController::showStatusMessage(const QString& message, int msecs) {
    // On the main thread this runs at once, so statusMessage() sees the text straight after.
    // Elsewhere it is posted, because widgets and the timer must be used in their own thread.
    QMetaObject::invokeMethod(
        this,
        [this, message, msecs] {
            statusMessageLabel_->setText(message);
            statusMessageLabel_->setToolTip(message);
            statusMessageLabel_->setHidden(message.isEmpty());
            if (message.isEmpty())
                statusMessageTimer_->stop();
            else
                statusMessageTimer_->start(msecs);
        },
        VyrQueue::isMain() ? Qt::DirectConnection : Qt::QueuedConnection);
}

QString QueueViewController::statusMessage() const {
    // isHidden() reports the label's own flag, so the message is found even while the window is
    // not shown.
    return statusMessageLabel_->isHidden() ? QString() : statusMessageLabel_->text();
}

void QueueViewController::updateOCRLabel() {
    auto& defaults = Platform::UserDefaults::standard();
    // Engine 1 without Vision available falls through to the Tesseract text.
    if (defaults.integerForKey(Key::OCREngine) == 1 && VyrOCRVision::isAvailable()) {
        ocrLabel_->setText(QStringLiteral("Apple Vision OCR: ") +
                           visionLanguageName(defaults.stringValue(Key::VisionLanguage)));
        return;
    }
    const QString codes =
        defaults.stringValue(Key::Languages).value_or(QString::fromLatin1(Key::LanguagesFallback));
    QStringList titles;
    for (const QString& code : codes.split(QLatin1Char('+'))) {
        // An empty part, as "eng+" leaves, must not match an entry without a code. Codes not in
        // the list are left out of the label.
        auto entry = std::find_if(languages_.begin(), languages_.end(), [&](const VyrOCRLanguage& l) {
            return !l.code.isEmpty() && l.code == code;
        });
        // Localised like the fallback "English" below.
        QString title = entry == languages_.end() ? QString() : lc(entry->title);
        if (!title.isEmpty()) titles << title;
    }
    ocrLabel_->setText(QStringLiteral("Tesseract OCR: ") +
                       (titles.isEmpty() ? lc(QStringLiteral("English")) : titles.join(QStringLiteral(" & "))));
}
