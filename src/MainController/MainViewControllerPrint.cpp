/*
 * Lets the user choose a printer and page range, then has DocumentPrinter print the document while
 * a progress dialog offers to cancel.
 */
#include "MainController/MainViewController.h"

#include "Kit/VyrLocalize.h"
#include "Kit/VyrLog.h"
#include "MainController/Print/DocumentPrinter.h"
#include "SmartPDF/SmartPDFDocument.h"
#include "SmartPDF/SmartPDFDocumentManager.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>

void MainViewController::doPrint() {
    VYR_LOG_INFO(QStringLiteral("Manual print"));
    auto doc = manager() ? manager()->pdfDoc() : nullptr;
    if (!doc || doc->pageCount() < 1) return;

    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Quillo"));
    // The range starts as the whole document, and setMinMax() below keeps the user's choice within
    // the same limits.
    printer.setFromTo(1, doc->pageCount());
    QPrintDialog dialog(&printer, window());
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                      QAbstractPrintDialog::PrintCollateCopies |
                      QAbstractPrintDialog::PrintShowPageSize);
    dialog.setMinMax(1, doc->pageCount());
    if (dialog.exec() != QDialog::Accepted) return;
    QProgressDialog progress(lc(QStringLiteral("Printing...")), lc(QStringLiteral("Cancel")), 0,
                             doc->pageCount(), window());
    progress.setWindowModality(Qt::WindowModal);
    // The progress dialog stays hidden when printing is expected to take less than half a second.
    progress.setMinimumDuration(500);
    QString error;
    const bool printed = DocumentPrinter::print(*doc, printer, &error, [&](int done, int total) {
        progress.setMaximum(total);
        // For a window-modal dialog setValue() also processes events, so a click on Cancel can
        // reach the wasCanceled() test that follows.
        progress.setValue(done);
        return !progress.wasCanceled();
    });
    // A print the user cancelled is not reported as an error.
    if (!printed && !progress.wasCanceled()) {
        VYR_LOG_WARNING(QStringLiteral("Print error ") + error);
        showStatusMessage(lc(QStringLiteral("The document could not be printed.")));
    }
}
