/*
 * Ties a PDF manager, an undo manager and a window into one open document. Page data goes in and
 * out through the manager, while the edited state comes from the undo manager's change count;
 * changed() tells the window to refresh its title and commands. Saving and closing as user
 * commands go to the document controller, which calls back with the document as argument, whereas
 * writeToFile() and close() do the work itself. The window is made only when
 * makeWindowControllers() is called, so a document can be loaded and written without one.
 */
#include "MainWindow/SmartDocument.h"

#include "Kit/Vyr.h"
#include "Kit/VyrLocalize.h"
#include "MainController/MainViewController.h"
#include "MainWindow/DocumentController.h"
#include "MainWindow/MainWindowController.h"
#include "MainWindow/Window.h"
#include "Platform/UndoManager.h"
#include "SmartPDF/SmartPDFDocument.h"
#include "SmartPDF/SmartPDFDocumentManager.h"

#include <QFileInfo>
#include <QSaveFile>

SmartDocument::SmartDocument(std::shared_ptr<SmartPDFDocumentManager> manager, QObject* parent)
    : QObject(parent),
      manager_(manager ? std::move(manager) : std::make_shared<SmartPDFDocumentManager>()),
      undoManager_(new Platform::UndoManager(this)) {
    const QString release = Vyr::appReleaseID();
    // A release ID of "12" gives the producer "Quillo.app 12"; an empty one gives the name alone,
    // its trailing space included.
    manager_->setPdfProducer(release.isEmpty() ? QStringLiteral("Quillo.app ")
                                               : QStringLiteral("Quillo.app ") + release);
    manager_->setUndoManager(undoManager_);
    connect(undoManager_, &Platform::UndoManager::changed, this, &SmartDocument::changed);
}

SmartDocument::~SmartDocument() {
    // The windows go first, while the manager and the undo manager still exist, because the last
    // tasks of the content may still change the document.
    for (MainWindowController* controller : windowControllers_) delete controller;
    // The manager is shared and may outlive this document, but the undo manager is its child and
    // dies with it, so the link is cut here.
    manager_->setUndoManager(nullptr);
}

void SmartDocument::setFilePath(const QString& path) {
    filePath_ = path;
    emit changed();
}

QString SmartDocument::displayName() const {
    // "/tmp/a/report.pdf" shows as "report.pdf"; the untitled name counts only while the path is
    // empty.
    return filePath_.isEmpty() ? untitledName_ : QFileInfo(filePath_).fileName();
}

void SmartDocument::setUntitledName(const QString& name) {
    untitledName_ = name;
    emit changed();
}

bool SmartDocument::isEdited() const { return undoManager_ && undoManager_->hasChanges(); }

void SmartDocument::markSaved() {
    if (undoManager_) undoManager_->clearChangeCount();
}

// Loading does not set filePath_; that is left to setFilePath().
bool SmartDocument::readFromURL(const QUrl& url, SmartDocumentError* error) {
    // The manager writes its own line about what went wrong.
    if (manager_->load(url)) return true;
    if (error) *error = SmartDocumentError::cannotOpenURL;
    return false;
}

std::optional<QByteArray> SmartDocument::dataOfType(const QString&) const {
    return manager_->documentData();
}

bool SmartDocument::writeToFile(const QString& path, QString* errorText) {
    auto fail = [errorText](const QString& reason) {
        if (errorText) *errorText = reason;
        return false;
    };
    const std::optional<QByteArray> data = dataOfType();
    if (!data || data->isEmpty()) return fail(lc(QStringLiteral("The document has no data to save.")));
    // Written beside the file and moved over it at the end: a failure leaves the old file.
    // Unbuffered, so that a short write (a full disk) is seen here: a buffered QSaveFile
    // commits a cut-off file as a success.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return fail(file.errorString());
    // A failed write returns -1 and a short one a smaller count, so neither equals the data's
    // size. With 5000 bytes to write and 4096 accepted, the save ends here, before commit() can
    // replace the old file.
    if (file.write(*data) != data->size() || file.size() != data->size()) {
        // A short write may leave no error code behind; the full disk is then given as the reason.
        const QString reason = file.error() != QFileDevice::NoError
                                   ? file.errorString()
                                   : lc(QStringLiteral("The disk is full."));
        file.cancelWriting();
        return fail(reason);
    }
    if (!file.commit()) return fail(file.errorString());
    filePath_ = path;
    markSaved();
    // The path and the saved mark are set before this signal, because the window rebuilds its
    // title from displayName() and isEdited() when it arrives.
    emit changed();
    return true;
}

void SmartDocument::makeWindowControllers() {
    auto* controller = new MainWindowController(this);
    auto* content = new MainViewController(manager_);
    // The content learns its document before it enters the window, since
    // setContentViewController() builds the window's actions for it at once.
    content->setRepresentedObject(this);
    controller->setContentViewController(content);
    windowControllers_.push_back(controller);
}

MainViewController* SmartDocument::viewController() const {
    if (windowControllers_.empty()) return nullptr;
    // Also null when the window has already gone, as the controller then has no central widget to
    // give.
    return qobject_cast<MainViewController*>(windowControllers_.front()->contentViewController());
}

bool SmartDocument::validateUserInterfaceItem(const QString& action) const {
    if (action == QLatin1String("saveDocumentAs")) {
        MainViewController* content = viewController();
        if (!content) return false;
        auto doc = manager_->pdfDoc();
        return doc && doc->pageCount() >= 1 && content->tasks().operationCount() < 1;
    }
    if (action == QLatin1String("undo")) return undoManager_ && undoManager_->canUndo();
    if (action == QLatin1String("redo")) return undoManager_ && undoManager_->canRedo();
    // Commands not named above, such as "saveDocument", count as enabled.
    return true;
}

void SmartDocument::close(std::function<void()> done) {
    // The window goes from the document's own turn of the event loop, never from inside a
    // call that its controllers are delivering.
    auto finish = [this, done = std::move(done)] {
        // With `this` as the context object, Qt drops the queued call if the document is deleted
        // first.
        QMetaObject::invokeMethod(
            this,
            [this, done] {
                for (MainWindowController* controller : windowControllers_) delete controller;
                // Emptied so that the destructor does not delete the same controllers again.
                // `done` comes last, and no member is used after it.
                windowControllers_.clear();
                if (done) done();
            },
            Qt::QueuedConnection);
    };
    for (MainWindowController* controller : windowControllers_)
        if (controller->window()) controller->window()->hide();
    // Both branches end in the same queued step, so `done` never runs before close() returns, even
    // without content.
    if (MainViewController* content = viewController())
        content->closeTasks(finish);
    else
        finish();
}

DocumentController* SmartDocument::documentController() const {
    // The QPointer turns null when the controller is destroyed, so the save and close slots then
    // do nothing.
    return qobject_cast<DocumentController*>(documentController_.data());
}

void SmartDocument::setDocumentController(DocumentController* controller) {
    documentController_ = controller;
}

void SmartDocument::saveDocument() {
    if (DocumentController* documents = documentController()) documents->saveDocument(this);
}

void SmartDocument::saveDocumentAs() {
    if (DocumentController* documents = documentController()) documents->saveDocumentAs(this);
}

void SmartDocument::closeDocument() {
    if (DocumentController* documents = documentController()) documents->closeDocument(this);
}

void SmartDocument::undo() {
    if (undoManager_) undoManager_->undo();
}

void SmartDocument::redo() {
    if (undoManager_) undoManager_->redo();
}
