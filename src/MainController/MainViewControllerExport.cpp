/*
 * Exports the document's text as JSON or plain text in two stages. A command asks for the path in
 * a modal save dialog and queues a task with it; the task then reads the document and writes the
 * file. The text is therefore that of the moment the task runs, not of the moment the user chose
 * the file. A failed write shows a status message and throws, which ends the task's body.
 */
#include "MainController/MainViewController.h"

#include "Kit/VyrLocalize.h"
#include "Kit/VyrLog.h"
#include "SmartPDF/SmartPDFDocument.h"
#include "SmartPDF/SmartPDFDocumentManager.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>

#include <stdexcept>

namespace {

// The save dialog's one file type.
QString nameFilter(const QString& type) {
    if (type == QLatin1String("json"))
        return lc(QStringLiteral("JSON")) + QStringLiteral(" (*.json)");
    if (type == QLatin1String("txt"))
        return lc(QStringLiteral("Plain Text")) + QStringLiteral(" (*.txt)");
    // A type without a title of its own is shown in capitals: "csv" gives "CSV (*.csv)".
    return type.toUpper() + QStringLiteral(" (*.") + type + QLatin1Char(')');
}

QString describe(const QFileDialog& dialog) {
    return QStringLiteral(
               "QFileDialog(title: \"%1\", directory: \"%2\", filter: \"%3\", result: %4)")
        .arg(dialog.windowTitle(), dialog.directory().absolutePath(), dialog.selectedNameFilter())
        .arg(dialog.result());
}

// The user sees which file failed; the task's warning gets the reason too.
[[noreturn]] void failWrite(MainViewController& controller, const QString& path,
                            const QString& reason) {
    controller.showStatusMessage(
        lc(QStringLiteral("The file “%1” could not be written.")).arg(QFileInfo(path).fileName()));
    // The exception leaves the calling write method at once, so the code after a failWrite() call
    // runs on success only.
    throw std::runtime_error(("Cannot write " + path + ": " + reason).toStdString());
}

// Never gives null: without a manager or a document, a newly made SmartPDFDocument takes its
// place, so the write methods use the result unchecked.
std::shared_ptr<SmartPDFDocument> documentOf(const SmartPDFDocumentManager* manager) {
    auto doc = manager ? manager->pdfDoc() : nullptr;
    return doc ? doc : std::make_shared<SmartPDFDocument>();
}

}  // namespace

void MainViewController::doExportJSON() {
    exportFile(QStringLiteral("json"), [this](const QString& path) {
        addTask(QStringLiteral("Export JSON"), [this, path](Task&) { writeJSON(path); });
    });
}

void MainViewController::doExportPlainText() {
    exportFile(QStringLiteral("txt"), [this](const QString& path) {
        addTask(QStringLiteral("Export Plain Text"), [this, path](Task&) { writePlainText(path); });
    });
}

void MainViewController::exportFile(const QString& type,
                                    const std::function<void(const QString&)>& block) {
    VYR_LOG_INFO(QStringLiteral("Export ") + type);
    QFileDialog dialog(window(), lc(QStringLiteral("Export")));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(nameFilter(type));
    // Qt adds this suffix to a name typed without one. A name such as "a.pdf" keeps its own here
    // and becomes "a.pdf.json" below.
    dialog.setDefaultSuffix(type);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        VYR_LOG_WARNING(QStringLiteral("Cannot get URL ") + describe(dialog));
        return;
    }
    QString path = dialog.selectedFiles().first();
    // Only the one type: a name typed with another extension gets this one added.
    if (QFileInfo(path).suffix().compare(type, Qt::CaseInsensitive) != 0)
        path += QLatin1Char('.') + type;
    try {
        block(path);
    } catch (const std::exception& e) {
        VYR_LOG_WARNING(QStringLiteral("Export error ") + QString::fromUtf8(e.what()));
    }
}

void MainViewController::writeJSON(const QString& path) {
    const std::optional<QByteArray> json =
        documentOf(manager().get())->foundDocument().jsonData(true);
    if (!json) return;  // the encoder said why; nothing is written
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        failWrite(*this, path, file.errorString());
    // A short write counts as a failure, and flush() brings out errors that buffering would
    // otherwise hold back until the file is closed.
    if (file.write(*json) != json->size() || !file.flush())
        failWrite(*this, path, file.errorString());
}

void MainViewController::writePlainText(const QString& path) {
    const QString text = documentOf(manager().get())->string();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) failWrite(*this, path, file.errorString());
    // The result needs no check here: QSaveFile remembers a write error and commit() then fails,
    // leaving a file already at the path as it was.
    file.write(text.toUtf8());
    if (!file.commit()) failWrite(*this, path, file.errorString());
}
