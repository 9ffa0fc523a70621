/*
 * Writes documents to disk, asking for a path where there is none. saveDocument() and
 * saveDocumentAs() both end in saveDocumentTo(), the place where success is logged and a failure
 * is shown to the user. Their result also tells askToSaveChanges() whether a document may close.
 */
#include "MainWindow/DocumentController.h"

#include "Kit/QZLocalize.h"
#include "Kit/VyrLocalize.h"
#include "Kit/VyrLog.h"
#include "MainWindow/SmartDocument.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

bool DocumentController::saveDocument(SmartDocument* document) {
    if (!document) return false;
    if (document->filePath().isEmpty()) return saveDocumentAs(document);
    return saveDocumentTo(document, document->filePath());
}

bool DocumentController::saveDocumentAs(SmartDocument* document) {
    if (!document) return false;
    // A document with a file starts in that file's folder, an untitled one in the folder used
    // last.
    const QString folder = document->filePath().isEmpty()
                               ? dialogFolder()
                               : QFileInfo(document->filePath()).absolutePath();
    QString name = document->displayName();
    // "Report" is proposed as "Report.pdf", while "Report.PDF" stays as it is.
    if (!name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) name += QLatin1String(".pdf");

    QFileDialog dialog(windowOf(document), lc(QStringLiteral("Save As")), folder);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(lc(QStringLiteral("PDF Documents")) + QStringLiteral(" (*.pdf *.PDF)"));
    // Covers a name typed without an extension: "notes" becomes "notes.pdf".
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(name);
    QZLocalize::localize(&dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    // Kept even if the write below fails, so the next attempt for an untitled document starts in
    // the chosen folder.
    lastFolder_ = dialog.directory().absolutePath();
    const QString path = dialog.selectedFiles().first();
    if (!saveDocumentTo(document, path)) return false;
    noteRecentDocument(document->filePath());
    return true;
}

bool DocumentController::saveDocumentTo(SmartDocument* document, const QString& path) {
    QString reason;
    if (document->writeToFile(path, &reason)) {
        VYR_LOG_INFO(QStringLiteral("Saved document ") + path);
        return true;
    }
    // The same reason goes to the log with the full path and to the user with the file name alone.
    VYR_LOG_WARNING(QStringLiteral("Cannot save document ") + path + QStringLiteral(": ") + reason);
    QMessageBox box(QMessageBox::Warning, lc(QStringLiteral("Quillo")),
                    lc(QStringLiteral("The document “%1” could not be saved."))
                        .arg(QFileInfo(path).fileName()),
                    QMessageBox::Ok, windowOf(document));
    box.setInformativeText(reason);
    box.exec();
    return false;
}
