/*
 * Connects the document window to its document and its content. The document's changed() signal
 * refreshes the title and the commands, drops and imports are passed to the content controller or
 * its pasteboard helper, and a close request is handed back to the document. The content is looked
 * up from the central widget at each use, so these paths refuse their input while there is none.
 */
#include "MainWindow/Window.h"

#include "Kit/VyrLog.h"
#include "Kit/VyrPasteboard.h"
#include "MainController/MainViewController.h"
#include "MainWindow/MainWindowController.h"
#include "MainWindow/SmartDocument.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImageReader>
#include <QMimeData>
#include <QTimer>

Window::Window(MainWindowController* controller) : QMainWindow(nullptr), controller_(controller) {
    setObjectName(QStringLiteral("documentWindow"));
    setAcceptDrops(true);
    resize(1000, 760);
    // The connection is kept so that the destructor can cut it by hand.
    if (SmartDocument* doc = document())
        documentConnection_ = connect(doc, &SmartDocument::changed, this, [this] {
            updateTitle();
            revalidateActions();
        });
    // No signal has come yet, so the first title is set directly.
    updateTitle();
}

// The content's last tasks end while the window's children go, and may still change the
// document; nothing may reach this half-destroyed window then.
Window::~Window() {
    // Qt's own disconnecting happens in the QObject destructor, which is too late: the members of
    // this class are gone by then.
    disconnect(documentConnection_);
    for (auto& connection : contentConnections_) disconnect(connection);
}

SmartDocument* Window::document() const { return controller_ ? controller_->document() : nullptr; }

MainViewController* Window::content() const { return qobject_cast<MainViewController*>(centralWidget()); }

VyrPasteboard* Window::pasteboardHelper() const {
    MainViewController* chain = content();
    return chain ? &chain->pasteboardHelper() : nullptr;
}

void Window::updateTitle() {
    SmartDocument* doc = document();
    // Qt puts the modified mark where "[*]" stands: "report.pdf[*]" reads "report.pdf*" when
    // edited, on platforms that show an asterisk, and "report.pdf" otherwise.
    setWindowTitle((doc ? doc->displayName() : QStringLiteral("Quillo")) + QStringLiteral("[*]"));
    setWindowModified(doc && doc->isEdited());
}

QStringList Window::conformingTypes() {
    QStringList types;
    for (const QByteArray& type : QImageReader::supportedMimeTypes()) types << QString::fromLatin1(type);
    types << QStringLiteral("application/pdf");
    return types;
}

QObject* Window::validRequestorForSendType(const QString&, const QString& returnType) {
    if (disallowContinuity() || !conformingTypes().contains(returnType)) return nullptr;
    return this;
}

bool Window::readSelectionFromPasteboard(const QMimeData* pasteboard) {
    VyrPasteboard* helper = pasteboardHelper();
    if (!pasteboard || !helper) return false;
    const QStringList accepted = conformingTypes();
    const QStringList offered = pasteboard->formats();
    // A listed format is not enough, its data must be there too: an offer of "image/png" with no
    // bytes is refused.
    const bool conforms = std::any_of(offered.begin(), offered.end(), [&](const QString& type) {
        return accepted.contains(type) && !pasteboard->data(type).isEmpty();
    });
    return conforms && helper->handlePasteboard(pasteboard);
}

bool Window::importSelection(const QMimeData* pasteboard) {
    if (!pasteboard) return false;
    // The first type that conforms decides. The whole pasteboard is handed over once and that
    // result is returned, even when it is false.
    for (const QString& type : pasteboard->formats())
        if (validRequestorForSendType(QString(), type) == this) return readSelectionFromPasteboard(pasteboard);
    return false;
}

void Window::dragEnterEvent(QDragEnterEvent* event) {
    VyrPasteboard* helper = pasteboardHelper();
    if (helper && helper->containsSupportedType(event->mimeData())) {
        // Set before accept(), which keeps this action; the source is thus told of a copy,
        // whatever action it proposed.
        event->setDropAction(Qt::CopyAction);
        event->accept();
        return;
    }
    VYR_LOGF(VyrLogLevelDebug, "••• %s = %s", "[pboard types]",
             qPrintable(QStringLiteral("(") + event->mimeData()->formats().join(QStringLiteral(", ")) +
                        QStringLiteral(")")));
    event->ignore();
}

void Window::dragMoveEvent(QDragMoveEvent* event) {
    VyrPasteboard* helper = pasteboardHelper();
    // Qt asks again as the pointer moves, so the test of dragEnterEvent() is repeated and the
    // answer follows the content's present state.
    if (helper && helper->containsSupportedType(event->mimeData())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void Window::dropEvent(QDropEvent* event) {
    // Through the content controller, which tells in the status row when nothing could be added.
    MainViewController* chain = content();
    const bool taken = chain && chain->importPasteboard(event->mimeData());
    if (taken) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void Window::closeEvent(QCloseEvent* event) {
    // The document decides, after its questions, and takes the window away itself.
    SmartDocument* doc = document();
    // With no document or no document controller there is nobody to ask, and the window simply
    // closes.
    if (!doc || !doc->documentController()) {
        event->accept();
        return;
    }
    // Ignoring the event keeps the window open while the document's questions are asked. The close
    // request runs in a later turn of the event loop, outside this handler, and is dropped if the
    // document dies before then.
    event->ignore();
    QTimer::singleShot(0, doc, &SmartDocument::closeDocument);
}
