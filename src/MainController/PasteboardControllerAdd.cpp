// Adding pages: the bodies of the add and import tasks, on worker threads of the queue.
#include "MainController/PasteboardController.h"

#include "Kit/HTML/VyrPDFFromHTML.h"
#include "Kit/Mail/VyrMail.h"
#include "Kit/VyrLocalize.h"
#include "Kit/VyrLog.h"
#include "Kit/VyrQueue.h"
#include "MainController/Adding/PageSource.h"
#include "PDFAndThumbnails/PDFView/SmartPDFView.h"
#include "Platform/SettingsKeys.h"
#include "Platform/UserDefaults.h"
#include "SmartPDF/SmartPDFDocument.h"
#include "SmartPDF/SmartPDFDocumentManager.h"
#include "SmartPDF/SmartPDFPage.h"
#include "SmartPDF/SmartPDFSqueezeModes.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The mode of the setting "SqueezeMode", read when a page is stamped; none when the setting
// is absent or names no mode (the page is then built without compression).
SmartPDFSqueezeModePtr chosenSqueezeMode() {
    const auto id =
        Platform::UserDefaults::standard().stringValue(QString::fromLatin1(Platform::SettingsKey::SqueezeMode));
    return id ? squeezeMode(*id) : nullptr;
}

}  // namespace

void PasteboardController::performAddPDF(const std::shared_ptr<SmartPDFDocument>& document,
                                         Task&) {
    const QStringList ids = manager()->insertDocument(document);
    VyrQueue::main([this, &ids] { goToFirstInsertedPage(ids); });
    for (const QString& id : ids) {
        const std::optional<SmartPDFPageMeta> meta = manager()->meta(id);
        if (!meta) continue;
        // The stamp goes into the record as it is when stored, so a turn made meanwhile stays.
        const SmartPDFSqueezeModePtr mode = chosenSqueezeMode();
        manager()->store(id, [&mode](SmartPDFPageMeta& record) { record.squeeze = mode; });
        if (!meta->originalPageHasText) ocrForPage(id);
    }
}

void PasteboardController::performAddImage(const Platform::Image& image, const QString& input,
                                           Task&) {
    // What insertImage does, but an image no page can be made of is told to the user.
    auto page = SmartPDFPage::initWithImage(image);
    if (!page) {
        reportAddFailure(input, QString::fromLatin1(PageSource::kNoPage));
        return;
    }
    SmartPDFPageMeta record;
    record.originalImage = image;
    const QString id = record.id();
    manager()->insert(std::move(page), -1, record);
    VyrQueue::main([this, &id] { goToFirstInsertedPage({id}); });
    if (manager()->meta(id)) {
        const SmartPDFSqueezeModePtr mode = chosenSqueezeMode();
        manager()->store(id, [&mode](SmartPDFPageMeta& stored) { stored.squeeze = mode; });
    }
    // An image page has no text of its own.
    ocrForPage(id);
}

void PasteboardController::performWebsiteImport(const QUrl& url, Task&) {
    const auto pdf = VyrPDFFromHTML().performWithData(url);
    auto document = pdf ? SmartPDFDocument::initWithData(*pdf) : nullptr;
    if (!document) {
        reportAddFailure(url.toString(QUrl::RemoveUserInfo),
                         QString::fromLatin1(PageSource::kNoWebPage));
        return;
    }
    addFromPDF(document);
}

void PasteboardController::performMailImport(const QUrl& url, Task& task) {
    const QString path = url.toLocalFile();
    const QString input = QStringLiteral("“") + QFileInfo(path).fileName() + QStringLiteral("”");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reportAddFailure(input, QString::fromLatin1(PageSource::kUnreadableFile));
        return;
    }
    const QByteArray data = file.readAll();
    if (data.isEmpty()) {
        reportAddFailure(input, QString::fromLatin1(PageSource::kEmptyFile));
        return;
    }
    performMailImport(data, input, task);
}

void PasteboardController::performMailImport(const QByteArray& data, const QString& input,
                                             Task&) {
    const auto mail = VyrMail::initWithData(data);
    if (!mail) {
        reportAddFailure(input, QString::fromLatin1(PageSource::kNoMail));
        return;
    }
    if (!mail->bodyHTML()) {
        reportAddFailure(input, QString::fromLatin1(PageSource::kNoMailText));
        return;
    }
    const auto pdf = VyrPDFFromHTML().performWithData(mail->bodyHTML());
    auto document = pdf ? SmartPDFDocument::initWithData(*pdf) : nullptr;
    if (!document) {
        reportAddFailure(input, QString::fromLatin1(PageSource::kNotPrinted));
        return;
    }
    addFromPDF(document);
}

void PasteboardController::goToFirstInsertedPage(const QStringList& ids) {
    if (ids.isEmpty()) return;
    const qint64 index = manager()->index(ids.front());
    if (index == SmartPDFNotFound) return;
    showPage(index);
}

void PasteboardController::showPage(qint64 index) {
    // A view that has not read the new pages yet (a window not shown) stays where it is.
    SmartPDFView* view = pdfView();
    if (!view || !view->document() || index < 0 || index >= view->pageCount()) return;
    view->goToPage(int(index));
}
