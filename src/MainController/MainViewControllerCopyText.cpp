/*
 * Puts the whole document's text on the clipboard and then schedules a notification that gives its
 * word count.
 */
#include "MainController/MainViewController.h"

#include "Common/UserNotificationCenter.h"
#include "Kit/VyrLocalize.h"
#include "Kit/VyrLog.h"
#include "Platform/Localized.h"
#include "Platform/WordCount.h"
#include "SmartPDF/SmartPDFDocument.h"
#include "SmartPDF/SmartPDFDocumentManager.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>

void MainViewController::doCopyText() {
    VYR_LOG_INFO(QStringLiteral("Manual copy full text"));
    auto doc = manager() ? manager()->pdfDoc() : nullptr;
    // Without a document there is no text and the clipboard stays as it is; pages without
    // text give the empty text, which is copied and counts 0 words.
    if (!doc) return;
    const QString text = doc->string();

    auto* mime = new QMimeData;
    // The clipboard takes ownership of the QMimeData, so it is not deleted here. The new object
    // replaces all former clipboard content, so text is the only format left.
    mime->setText(text);
    QGuiApplication::clipboard()->setMimeData(mime, QClipboard::Clipboard);

    const qsizetype words = Platform::wordCount(text, QLocale());
    UserNotification notification;
    notification.title = lc(QStringLiteral("Quillo"));
    notification.subtitle = lc(QStringLiteral("The content has been copied."));
    notification.informativeText =
        Platform::localizedFormat(QStringLiteral("%d words found."), {qlonglong(words)});
    notification.actionButtonTitle = lc(QStringLiteral("Open"));
    // The notification can outlive the window, so the click handler holds a QPointer, which turns
    // null when the window is destroyed.
    notification.activated = [window = QPointer<QWidget>(window())] {
        if (!window) return;
        window->show();
        window->raise();
        window->activateWindow();
    };
    UserNotificationCenter::defaultUserNotificationCenter().scheduleNotification(
        std::move(notification));
}
