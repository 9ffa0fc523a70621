/*
 * Owns the open documents and takes them from opening to closing and, at the end, to quitting. New
 * and opened documents both pass through addDocument(), which lists them and shows their windows.
 * Closing has two stages: closeDocument() asks its questions and takes the document off the list,
 * then a callback finishes once the document reports itself closed. closing_ counts the documents
 * between the two stages, and finishClosing() ends the application when both the list and that
 * count are empty.
 */
#include "MainWindow/DocumentController.h"

#include "Kit/QZLocalize.h"
#include "Kit/VyrLocalize.h"
#include "Kit/VyrLog.h"
#include "MainController/MainViewController.h"
#include "MainWindow/MainWindowController.h"
#include "MainWindow/SmartDocument.h"
#include "MainWindow/Window.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

namespace {

// A QPointer turns null when the controller is destroyed, so shared() then returns null instead of
// a dangling pointer.
QPointer<DocumentController>& sharedController() {
    static QPointer<DocumentController> controller;
    return controller;
}

// canonicalFilePath() is empty for a file that does not exist. Without the fallback, two different
// missing files would compare as equal.
QString canonical(const QString& path) {
    const QString resolved = QFileInfo(path).canonicalFilePath();
    return resolved.isEmpty() ? QFileInfo(path).absoluteFilePath() : resolved;
}

}  // namespace

DocumentController::DocumentController(QObject* parent) : QObject(parent) {
    sharedController() = this;
}

DocumentController::~DocumentController() {
    // Deleting a child also removes it from its QObject parent, so the base destructor does not
    // delete these again.
    for (SmartDocument* document : documents_) delete document;
}

DocumentController* DocumentController::shared() { return sharedController(); }

SmartDocument* DocumentController::currentDocument() const {
    QWidget* active = QApplication::activeWindow();
    for (SmartDocument* document : documents_)
        if (active && windowOf(document) == active) return document;
    // Reached also when the active window is a dialog or belongs to another application; the
    // newest document then stands in.
    return documents_.empty() ? nullptr : documents_.back();
}

SmartDocument* DocumentController::documentForFile(const QString& path) const {
    const QString wanted = canonical(path);
    for (SmartDocument* document : documents_)
        if (!document->filePath().isEmpty() && canonical(document->filePath()) == wanted)
            return document;
    return nullptr;
}

QWidget* DocumentController::windowOf(SmartDocument* document) const {
    if (!document || document->windowControllers().empty()) return nullptr;
    return document->windowControllers().front()->window();
}

QString DocumentController::nextUntitledName() const {
    // The lowest number that no open untitled document uses; the first has none.
    for (int n = 1;; ++n) {
        // With "Untitled" and "Untitled 3" open the result is "Untitled 2". A document that has a
        // file path no longer holds its number.
        const QString name = n == 1 ? lc(QStringLiteral("Untitled"))
                                    : lc(QStringLiteral("Untitled")) + QLatin1Char(' ') + QString::number(n);
        const bool used = std::any_of(documents_.begin(), documents_.end(), [&](SmartDocument* d) {
            return d->filePath().isEmpty() && d->displayName() == name;
        });
        if (!used) return name;
    }
}

// Takes ownership. The document is listed and has its controller before its windows are made, so
// code running during their creation can already find it; documentAdded follows when they are
// shown.
void DocumentController::addDocument(SmartDocument* document) {
    document->setParent(this);
    document->setDocumentController(this);
    documents_.push_back(document);
    document->makeWindowControllers();
    showWindows(document);
    emit documentAdded(document);
}

void DocumentController::showWindows(SmartDocument* document) {
    for (MainWindowController* controller : document->windowControllers()) controller->showWindow();
}

SmartDocument* DocumentController::openUntitledDocument() {
    auto* document = new SmartDocument;
    // The name is chosen while the new document is still off the list, so it is compared with the
    // others alone.
    document->setUntitledName(nextUntitledName());
    addDocument(document);
    return document;
}

SmartDocument* DocumentController::openDocumentWithContentsOfURL(const QUrl& url) {
    const QString path = url.toLocalFile();
    // Reusing the open document keeps two documents from editing the same file.
    if (SmartDocument* open = documentForFile(path)) {
        showWindows(open);
        return open;
    }
    auto* document = new SmartDocument;
    if (!document->readFromURL(url)) {
        // Not yet listed and without a parent, so nothing else would delete it.
        delete document;
        showCannotOpen(url);
        return nullptr;
    }
    // The resolved path is stored, so a file opened through a symbolic link is known by its
    // target, also in Open Recent.
    document->setFilePath(canonical(path));
    document->markSaved();
    addDocument(document);
    noteRecentDocument(document->filePath());
    return document;
}

void DocumentController::showCannotOpen(const QUrl& url) {
    const QString name = QFileInfo(url.toLocalFile()).fileName();
    VYR_LOG_WARNING(QStringLiteral("Cannot open document ") + url.toString());
    QMessageBox box(QMessageBox::Warning, lc(QStringLiteral("Quillo")),
                    lc(QStringLiteral("The document “%1” cannot be opened.")).arg(name),
                    QMessageBox::Ok, windowOf(currentDocument()));
    box.setInformativeText(
        lc(QStringLiteral("It is not a PDF document, it is damaged, or it needs a password.")));
    box.exec();
}

void DocumentController::newDocument() { openUntitledDocument(); }

void DocumentController::openDocument() {
    QFileDialog dialog(windowOf(currentDocument()), lc(QStringLiteral("Open")), dialogFolder());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilter(lc(QStringLiteral("PDF Documents")) + QStringLiteral(" (*.pdf *.PDF)"));
    QZLocalize::localize(&dialog);
    if (dialog.exec() != QDialog::Accepted) return;
    // Remembered only after the dialog is accepted; cancelling leaves the previous folder.
    lastFolder_ = dialog.directory().absolutePath();
    // A file that fails shows its own message, and the remaining ones are still opened.
    for (const QString& file : dialog.selectedFiles()) openDocumentWithContentsOfURL(QUrl::fromLocalFile(file));
}

// Only asks; the work is not stopped here. Without content or with an empty queue there is nothing
// to ask.
bool DocumentController::askToStopWork(SmartDocument* document) {
    MainViewController* content = document->viewController();
    if (!content || content->tasks().operationCount() == 0) return true;
    QMessageBox box(QMessageBox::Question, lc(QStringLiteral("Quillo")),
                    lc(QStringLiteral("Stop the work on this document?")), QMessageBox::NoButton,
                    windowOf(document));
    box.setInformativeText(
        lc(QStringLiteral("The pages of “%1” that are still being processed stay as they are."))
            .arg(document->displayName()));
    QPushButton* stop = box.addButton(lc(QStringLiteral("Stop")), QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(lc(QStringLiteral("Cancel")), QMessageBox::RejectRole);
    // Cancel is the default, so pressing Return does not give up running work.
    box.setDefaultButton(cancel);
    box.exec();
    return box.clickedButton() == stop;
}

bool DocumentController::askToSaveChanges(SmartDocument* document) {
    if (!document->isEdited()) return true;
    QMessageBox box(QMessageBox::Warning, lc(QStringLiteral("Quillo")),
                    lc(QStringLiteral("Do you want to save the changes made to the document “%1”?"))
                        .arg(document->displayName()),
                    QMessageBox::NoButton, windowOf(document));
    box.setInformativeText(lc(QStringLiteral("Your changes will be lost if you don't save them.")));
    QPushButton* save = box.addButton(lc(QStringLiteral("Save")), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(lc(QStringLiteral("Don't Save")), QMessageBox::DestructiveRole);
    box.addButton(lc(QStringLiteral("Cancel")), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.exec();
    if (box.clickedButton() == discard) return true;
    // A cancelled Save As or a failed write returns false as well, which keeps the document open
    // with its changes.
    if (box.clickedButton() == save) return saveDocument(document);
    return false;
}

bool DocumentController::closeDocument(SmartDocument* document) {
    // The pointer is looked up without being dereferenced, so a second close of a document that is
    // already waiting for its tasks just returns false.
    if (!document || std::find(documents_.begin(), documents_.end(), document) == documents_.end())
        return false;
    // The work question comes first; if the user keeps the work running, the save question is not
    // shown.
    if (!askToStopWork(document) || !askToSaveChanges(document)) return false;
    // Looked up afresh, because the dialogs ran event loops in which the list may have changed and
    // made an earlier iterator invalid.
    documents_.erase(std::find(documents_.begin(), documents_.end(), document));
    // Counted before close(), so that the count is right even if the callback were to run at once.
    ++closing_;
    document->close([this, document] {
        // Deferred because the callback comes from the document's own close operation. The object
        // is therefore deleted after documentRemoved has been emitted.
        document->deleteLater();
        --closing_;
        emit documentRemoved();
        finishClosing();
    });
    return true;
}

// Documents closed before the user keeps one stay closed: of three, keeping the second leaves the
// oldest two open.
bool DocumentController::closeAllDocuments() {
    // Newest first, as the windows lie on top of each other.
    while (!documents_.empty())
        if (!closeDocument(documents_.back())) return false;
    return true;
}

void DocumentController::quit() {
    // Set before closing, since a callback may reach finishClosing() while later questions are
    // still on screen.
    quitting_ = true;
    if (!closeAllDocuments()) {
        // Without this reset, closing the last document later would end the application unasked.
        quitting_ = false;
        return;
    }
    // Needed when no document was open, as no callback would come. If windows still wait for their
    // tasks, this call returns early and the last callback ends the application.
    finishClosing();
}

void DocumentController::finishClosing() {
    if (closing_ > 0 || !documents_.empty()) return;
    if (!quitting_ && !quitsWhenLastDocumentCloses_) return;
    // Cleared before the signal, so a further call does not emit willQuit again unless
    // quitsWhenLastDocumentCloses_ is set.
    quitting_ = false;
    emit willQuit();
    QCoreApplication::quit();
}

QString DocumentController::dialogFolder() const {
    if (!lastFolder_.isEmpty()) return lastFolder_;
    return QDir::homePath();
}
