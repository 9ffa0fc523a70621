// Adding pages: sorting inputs and scheduling their tasks (the bodies are in
// PasteboardControllerAdd.cpp).
#include "MainController/PasteboardController.h"

#include "Kit/QZFile.h"
#include "Kit/VyrLocalize.h"
#include "Kit/VyrLog.h"
#include "MainController/Adding/PageSource.h"
#include "SmartPDF/SmartPDFDocument.h"

#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>

namespace {

QString quoted(const QString& text) { return QStringLiteral("“") + text + QStringLiteral("”"); }

// The name an input has in messages: the last part of its path in quotation marks, so
// /tmp/in/scan.pdf becomes “scan.pdf”.
QString fileInput(const QString& path) { return quoted(QFileInfo(path).fileName()); }

// An empty result means failure, and reason then says which: the file did not open, or it gave no
// bytes. readAll signals no error of its own, so a read that fails at once counts as empty too. On
// success reason is left as it was.
QByteArray readFile(const QString& path, QString& reason) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reason = QString::fromLatin1(PageSource::kUnreadableFile);
        return {};
    }
    QByteArray data = file.readAll();
    if (data.isEmpty()) reason = QString::fromLatin1(PageSource::kEmptyFile);
    return data;
}

}  // namespace

PasteboardController::PasteboardController(std::shared_ptr<SmartPDFDocumentManager> manager,
                                           QWidget* parent)
    : SpeakViewController(std::move(manager), parent) {
    // The helper hands clipboard and drop content back through the two delegate methods below.
    pasteboardHelper().setDelegate(this);
}

PasteboardController::~PasteboardController() {
    // The task bodies call back into this layer: they end before it goes.
    endTasks();
    // The helper is reached through a base class, whose part of the object outlives this layer, so
    // it must not keep a pointer to it.
    pasteboardHelper().setDelegate(nullptr);
}

// Every input passes through here and gets a barrier of its own: three files queue three tasks and
// three barriers, in turn. The barrier is queued before the outcome is known, so summarize also
// follows a task that added nothing. The bodies capture this, which holds because the destructor
// ends the tasks first.
void PasteboardController::scheduleTask(const QString& title, TaskBody body) {
    addTask(title, std::move(body));
    addBarrierTask(QStringLiteral("Summarize"), [this](Task&) { summarize(); });
}

void PasteboardController::addFromPDF(std::shared_ptr<SmartPDFDocument> document) {
    // No document, no task. Otherwise the closure below shares ownership, so the document lives
    // until its task is done even if the caller lets go of it.
    if (!document) return;
    VYR_LOG_INFO(QStringLiteral("Add ") + QString::number(document->pageCount()) +
                 QStringLiteral(" pages from PDF"));
    scheduleTask(lc(QStringLiteral("Add PDF Pages")),
                 [this, document](Task& task) { performAddPDF(document, task); });
}

void PasteboardController::addFromImage(const Platform::Image& image) {
    const QSizeF size = image.size();
    const QString description = QStringLiteral("image of %1 x %2 points").arg(size.width()).arg(size.height());
    VYR_LOG_INFO(QStringLiteral("Schedule add image ") + description);
    // The closure holds its own image object, since the caller's reference may be gone when the
    // task runs.
    scheduleTask(lc(QStringLiteral("Add Image")), [this, image](Task& task) {
        performAddImage(image, lc(QStringLiteral("image")), task);
    });
}

void PasteboardController::addFromWebsite(const QUrl& url) {
    VYR_LOG_INFO(QStringLiteral("Schedule add website contents from ") + url.toString());
    scheduleTask(lc(QStringLiteral("Webpage Import")),
                 [this, url](Task& task) { performWebsiteImport(url, task); });
}

void PasteboardController::addFromMail(const QUrl& url) {
    VYR_LOG_INFO(QStringLiteral("Schedule add email contents from ") + url.toString());
    scheduleTask(lc(QStringLiteral("Email Import")),
                 [this, url](Task& task) { performMailImport(url, task); });
}

void PasteboardController::addFromMail(const QByteArray& data) {
    VYR_LOG_INFO(QStringLiteral("Schedule add email from data"));
    // Data has no file name, so a general label is passed as the name of the input.
    scheduleTask(lc(QStringLiteral("Email Import")), [this, data](Task& task) {
        performMailImport(data, lc(QStringLiteral("mail data")), task);
    });
}

// PDF and image inputs are read and decoded by their tasks, so that a large file never holds
// up the main thread.
void PasteboardController::addPDFTask(const QString& input,
                                      std::function<std::shared_ptr<SmartPDFDocument>()> open) {
    // Calls open inside the task and sorts its outcome: null is reported as no PDF, a document
    // without pages as having none, and anything else goes on to performAddPDF. The input name
    // serves only the failure messages.
    scheduleTask(lc(QStringLiteral("Add PDF Pages")), [this, input, open](Task& task) {
        auto document = open();
        if (!document) {
            reportAddFailure(input, QString::fromLatin1(PageSource::kNoPDF));
            return;
        }
        if (document->pageCount() == 0) {
            reportAddFailure(input, QString::fromLatin1(PageSource::kNoPages));
            return;
        }
        VYR_LOG_INFO(QStringLiteral("Add ") + QString::number(document->pageCount()) +
                     QStringLiteral(" pages from PDF"));
        performAddPDF(document, task);
    });
}

// The reader and this method share one rule: an empty result ends the task silently, so a reader
// that can fail has to report the reason itself before returning.
void PasteboardController::addImageTask(const QString& input, std::function<QByteArray()> read) {
    scheduleTask(lc(QStringLiteral("Add Image")), [this, input, read](Task& task) {
        const QByteArray data = read();
        if (data.isEmpty()) return;  // the reader reported why
        auto image = Platform::Image::fromData(data);
        // The bytes were read but do not decode to an image; the reason is worked out from the
        // bytes themselves.
        if (!image) {
            reportAddFailure(input, PageSource::imageFailureReason(data));
            return;
        }
        performAddImage(*image, input, task);
    });
}

// With sidecar false the PDF's pages are added as they are; with true the document is marked
// before it leaves the closure, so performAddPDF already finds the key.
void PasteboardController::addFromPDFData(const QByteArray& data, bool sidecar) {
    VYR_LOG_INFO(QStringLiteral("Schedule add PDF data of ") + QString::number(data.size()) +
                 QStringLiteral(" bytes"));
    addPDFTask(lc(QStringLiteral("PDF data")), [data, sidecar] {
        auto document = SmartPDFDocument::initWithData(data);
        // Only the key's presence counts; the engine then inserts the pages' images.
        if (document && sidecar) document->setUserInfo({{QStringLiteral("sidecar"), true}});
        return document;
    });
}

void PasteboardController::addFromPDFFile(const QString& path) {
    VYR_LOG_INFO(QStringLiteral("Schedule add PDF pages from ") + path);
    const QString input = fileInput(path);
    // The closure keeps only the path. The file is opened when the task runs, so it must still be
    // there at that time, not just when it was chosen.
    addPDFTask(input, [path] { return SmartPDFDocument::initWithURL(QUrl::fromLocalFile(path)); });
}

void PasteboardController::addFromImageData(const QByteArray& data) {
    VYR_LOG_INFO(QStringLiteral("Schedule add image data of ") + QString::number(data.size()) +
                 QStringLiteral(" bytes"));
    // This reader reports nothing, because handlePasteboardData has already turned empty data
    // away.
    addImageTask(lc(QStringLiteral("image data")), [data] { return data; });
}

void PasteboardController::addFromImageFile(const QString& path) {
    VYR_LOG_INFO(QStringLiteral("Schedule add image ") + path);
    const QString input = fileInput(path);
    addImageTask(input, [this, path, input] {
        QString reason;
        const QByteArray data = readFile(path, reason);
        // Reports here, where the exact reason is known; the empty data returned next makes
        // addImageTask stop without a second message.
        if (data.isEmpty()) reportAddFailure(input, reason);
        return data;
    });
}

// Narrows the URL down step by step: no usable URL, then anything not local as a web page, then
// what is no regular file, then empty files, and last the kind of the file. Only the schedule
// calls queue work; reading and decoding the pages is left to the tasks.
bool PasteboardController::addFromURL(const QUrl& url) {
    VYR_LOG_INFO(QStringLiteral("Add from URL ") + url.toString());
    if (!url.isValid() || url.isEmpty()) {
        VYR_LOG_WARNING(QStringLiteral("No URL to add from"));
        return false;
    }
    if (!url.isLocalFile()) {
        addFromWebsite(url);
        return true;
    }
    const QString path = url.toLocalFile();
    const QString input = fileInput(path);
    const QFileInfo info(path);
    // A folder exists but is no file, so it is reported as an unknown kind; a path with nothing
    // behind it is reported as unreadable.
    if (!info.isFile()) {
        reportAddFailure(input, QString::fromLatin1(info.exists() ? PageSource::kUnknownKind
                                                                  : PageSource::kUnreadableFile));
        return false;
    }
    const PageSource::Kind kind = PageSource::kindOfFile(path);
    // An empty file is refused here without a task. The answer still tells whether its kind is
    // accepted, which is why the kind is determined first: an empty file recognised as an image by
    // its type gives true, one of no known kind gives false.
    if (info.size() == 0) {
        reportAddFailure(input, QString::fromLatin1(PageSource::kEmptyFile));
        return kind != PageSource::Kind::None;
    }
    switch (kind) {
        case PageSource::Kind::Mail:
            addFromMail(url);
            return true;
        case PageSource::Kind::Image:
            addFromImageFile(path);
            return true;
        case PageSource::Kind::PDF:
            addFromPDFFile(path);
            return true;
        case PageSource::Kind::Link:
            // The dialog offers link files: they stand for the page they point to.
            if (auto target = PageSource::linkTarget(path)) {
                addFromWebsite(*target);
                return true;
            }
            // A link file without a usable target ends like an unknown kind, in the report below
            // the switch.
            break;
        case PageSource::Kind::None:
            break;
    }
    reportAddFailure(input, QString::fromLatin1(PageSource::kUnknownKind));
    return false;
}

bool PasteboardController::handlePasteboardData(const QUrl& url, const QVariant& context) {
    Q_UNUSED(context);
    VYR_LOG_INFO(QStringLiteral("Handle pasteboard from URL ") +
                 url.toString(QUrl::FullyEncoded));
    // The context plays no part: the URL alone decides what is added.
    return addFromURL(url);
}

bool PasteboardController::handlePasteboardDataFromURL(const QUrl& url, const QVariant& context) {
    // Counted before the URL is handled, so that importPasteboard sees the call even when the URL
    // is refused.
    ++pasteboardDelegateCalls_;
    return handlePasteboardData(url, context);
}

bool PasteboardController::handlePasteboardData(const QByteArray& data, unsigned type,
                                                const QVariant& context) {
    ++pasteboardDelegateCalls_;
    VYR_LOG_INFO(QStringLiteral("Handle pasteboard with type ") + QString::number(type) +
                 QStringLiteral(", data length of ") + QString::number(data.size()));
    // The data itself stays out of the log: clipboard content is the user's own.
    const QString description = QStringLiteral("{length = %1}").arg(data.size());
    // The accepted types run from 1 to 7, and this check is what lets the default case of the
    // switch stand for images: without it a 0 or an 8 would be scheduled as image data.
    if (type < VyrPasteboardContentPDF || type > VyrPasteboardContentPDFImages) {
        VYR_LOG_WARNING(QStringLiteral("Cannot handle pasteboard type ") + context.toString() +
                        QStringLiteral(". data=") + description);
        return false;
    }
    // Refused before scheduling, so that no task and no barrier are queued for nothing.
    if (data.isEmpty()) {
        VYR_LOG_WARNING(QStringLiteral("Cannot handle empty pasteboard data of type ") +
                        context.toString());
        return false;
    }
    switch (type) {
        case VyrPasteboardContentPDF:
            addFromPDFData(data, false);
            break;
        case VyrPasteboardContentPDFImages:
            addFromPDFData(data, true);
            break;
        case VyrPasteboardContentMail:
            addFromMail(data);
            break;
        default:  // 2 to 5: image data
            addFromImageData(data);
            break;
    }
    // True means that a task was scheduled. Whether the data can be decoded shows only later, in
    // that task, which reports a failure itself.
    return true;
}

bool PasteboardController::importPasteboard(const QMimeData* mimeData) {
    // The counter is never reset; only its growth during this call matters. If it stands at 4 and
    // the reader hands on one item that is refused, it ends at 5 and no general message follows.
    // If it is still 4 and nothing was taken, the reader found nothing to hand on and the message
    // is shown.
    const int callsBefore = pasteboardDelegateCalls_.load();
    const bool taken = pasteboardHelper().handlePasteboard(mimeData);
    // The items the reader handed on explained themselves; content it found nothing in did not.
    if (!taken && pasteboardDelegateCalls_.load() == callsBefore) {
        VYR_LOG_INFO(QStringLiteral("Nothing to add in pasteboard with types ") +
                     (mimeData ? mimeData->formats().join(QStringLiteral(", ")) : QString()));
        reportAddFailure(lc(QStringLiteral("The content")),
                         QString::fromLatin1(PageSource::kNothingUsable));
    }
    return taken;
}

void PasteboardController::paste() {
    VYR_LOG_INFO(QStringLiteral("Manual paste"));
    importPasteboard(QGuiApplication::clipboard()->mimeData());
}

void PasteboardController::doAddFromFiles() {
    VYR_LOG_INFO(QStringLiteral("Manual add from files dialog"));
    // One dialog at a time: while it is open, a repeated command only brings it to the front.
    if (addFromFilesDialog_) {
        addFromFilesDialog_->raise();
        return;
    }
    // A sheet of the window: modal to it alone.
    auto* dialog = new QFileDialog(window(), lc(QStringLiteral("Add Pages from Files")));
    dialog->setObjectName(QStringLiteral("addFromFilesDialog"));
    // Closing deletes the dialog, whether files were chosen or not; the destroyed connection below
    // then clears the member, and the next command builds a new one.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setFileMode(QFileDialog::ExistingFiles);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setLabelText(QFileDialog::Accept, lc(QStringLiteral("Add Pages from Files")));
    dialog->setMimeTypeFilters({QStringLiteral("application/octet-stream"),
                                QStringLiteral("application/pdf"), QStringLiteral("image/png"),
                                QStringLiteral("image/jpeg"), QStringLiteral("image/tiff"),
                                QStringLiteral("message/rfc822")});
    // Read after the MIME types are set, since Qt turns those into name filters. setNameFilters
    // replaces the whole list, so the combined filter is put in front of these and all are set
    // together.
    QStringList filters = dialog->nameFilters();
    // Everything the controller takes in one filter first; it also sorts by content.
    filters.prepend(lc(QStringLiteral("PDF, Images and Mail")) +
                    QStringLiteral(" (*.pdf *.png *.jpg *.jpeg *.tif *.tiff *.gif *.bmp *.webp "
                                   "*.heic *.eml *.emlx *.desktop *.url)"));
    dialog->setNameFilters(filters);
    // Makes the combined filter the one in use when the dialog opens.
    dialog->selectNameFilter(filters.front());
    connect(dialog, &QFileDialog::filesSelected, this,
            [this](const QStringList& paths) { addChosenFiles(paths); });
    addFromFilesDialog_ = dialog;
    connect(dialog, &QObject::destroyed, this, [this] { addFromFilesDialog_ = nullptr; });
    // Returns at once; the chosen files arrive later through filesSelected.
    dialog->open();
}

// Each file is handled on its own, so one that is refused does not keep the others from being
// added.
void PasteboardController::addChosenFiles(const QStringList& paths) {
    // The answers are not used: a file of no accepted kind has said so in the status row.
    for (const QString& path : paths) addFromURL(QUrl::fromLocalFile(path));
}

// The log line is written at once on the calling thread, the message later on this object's
// thread.
void PasteboardController::reportAddFailure(const QString& input, const QString& reason) {
    VYR_LOG_WARNING(QStringLiteral("Nothing added from ") + input + QStringLiteral(": ") + reason);
    // Queued with this as context, the lambda runs in this object's event loop. That keeps
    // shownAddFailures_ on one thread without a lock, and Qt drops the call if the object is
    // destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this, input, reason] {
            // Failures while the message shows are counted into it: one message, not one per file.
            if (statusMessage().isEmpty()) shownAddFailures_ = 0;
            // An empty status row starts a new count. With three failures in a row the first
            // message names its input and reason, the second says 2 inputs and the third 3; once
            // the message has gone, the next failure is named again.
            ++shownAddFailures_;
            // Both values go into one arg call, which fills the places in a single pass: a file
            // name that contains %2 is not mistaken for the place of the reason.
            if (shownAddFailures_ == 1)
                showStatusMessage(lc(QStringLiteral("%1 could not be added: %2")).arg(input, lc(reason)));
            else
                showStatusMessage(lc(QStringLiteral("%1 inputs could not be added; the log has the reasons"))
                                      .arg(shownAddFailures_));
        },
        Qt::QueuedConnection);
}
