// Loading a document, its data for saving, and the byte counts.
#include "SmartPDF/SmartPDFDocumentManager.h"

#include "Platform/ByteCountFormatter.h"
#include "Platform/NotificationCenter.h"
#include "Platform/UndoManager.h"
#include "SmartPDF/RunOnMain.h"
#include "SmartPDF/SmartPDFDocument.h"
#include "SmartPDF/SmartPDFOutput.h"
#include "SmartPDF/SmartPDFPage.h"

#include <QDateTime>
#include <QFile>
#include <QTimeZone>

namespace {

// Readers look for the header in the first 1024 bytes; data without it is no PDF, and the
// parser's attempts at repairing it would only fill the output with warnings.
bool hasPdfHeader(const QByteArray& data) {
    return data.left(1024).contains("%PDF-");
}

// None for data that is not a PDF.
std::shared_ptr<SmartPDFDocument> parse(const QByteArray& data) {
    return hasPdfHeader(data) ? SmartPDFDocument::initWithData(data) : nullptr;
}

}  // namespace

bool SmartPDFDocumentManager::load(const QUrl& url) {
    // One read into one buffer, which the parsed document keeps and reads in place.
    QFile file(url.isLocalFile() ? url.toLocalFile() : url.toString());
    QByteArray data;
    if (file.open(QIODevice::ReadOnly)) data = file.readAll();
    if (!file.isOpen() || file.error() != QFileDevice::NoError) {
        SmartPDFOutput::writeLine("Error loading document from " + url.toString());
        return false;
    }
    file.close();
    return load(data);
}

bool SmartPDFDocumentManager::load(const QByteArray& data) {
    DocumentPtr document = parse(data);
    if (!document) return false;
    m_originalBytes = data.size();
    installDocument(std::move(document));
    setDocumentBytes(m_originalBytes.load());
    return true;
}

void SmartPDFDocumentManager::installDocument(DocumentPtr document) {
    if (!document) return;
    // The facts of every page are read before the document takes the place of the old one.
    std::vector<SmartPDFPageMeta> records;
    const int count = document->pageCount();
    records.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        SmartPDFPageMeta record;
        record.fresh = false;
        if (PagePtr page = document->page(i)) {
            record.originalPage = page;
            record.originalPageHasText = SmartPDFPageMeta::hasVisibleText(page->string());
            record.originalPageRotation = page->rotation();
        }
        records.push_back(std::move(record));
    }
    document->setProducer(pdfProducer());

    runOnMain([this] {
        if (Platform::UndoManager* undo = undoManager()) undo->removeAllActions();
    });
    std::unique_lock lock(m_lock);
    m_pdfDoc = std::move(document);
    m_pagesMeta = std::move(records);
}

void SmartPDFDocumentManager::replaceDocument(const QByteArray& data) {
    DocumentPtr document = parse(data);
    if (!document) return;
    m_originalBytes = data.size();
    const QByteArray previous = pdfDoc()->dataRepresentation();
    if (!previous.isEmpty()) {
        runOnMain([&] {
            registerUndo([this, previous] { replaceDocument(previous); });
        });
    }
    document->setProducer(pdfProducer());
    {
        std::unique_lock lock(m_lock);
        m_pdfDoc = std::move(document);
    }
    setDocumentBytes(m_originalBytes.load());
}

std::optional<QByteArray> SmartPDFDocumentManager::documentData() {
    DocumentPtr document = pdfDoc();
    const QString producer = pdfProducer();
    document->setProducer(producer);
    document->setCreator(producer);
    // The document changes with every save; the XMP metadata, when the file has some, is
    // written with the same date.
    document->setModificationDate(QDateTime::fromSecsSinceEpoch(
        QDateTime::currentSecsSinceEpoch(), QTimeZone::utc()));
    QByteArray data = document->dataRepresentation();
    if (data.isEmpty()) return std::nullopt;
    return data;
}

void SmartPDFDocumentManager::updateDocumentBytesIfNeeded() {
    if (!m_needsUpdateDocumentBytes) return;
    runOnMain([this] {
        // A second caller that waited here finds the count made.
        if (!m_needsUpdateDocumentBytes) return;
        std::optional<QByteArray> data = documentData();
        if (!data) return;
        setDocumentBytes(data->size());
    });
}

void SmartPDFDocumentManager::setDocumentBytes(qint64 bytes) {
    m_needsUpdateDocumentBytes = false;
    SmartPDFOutput::writeLine("setDocumentBytes " + Platform::ByteCountFormatter::fileSize(bytes));
    if (m_documentBytes.exchange(bytes) == bytes) return;
    runOnMain([this] {
        SmartPDFOutput::writeLine("notify setDocumentBytes " +
                                  Platform::ByteCountFormatter::fileSize(m_documentBytes.load()));
        post(SmartPDFDocumentBytesChanged);
    });
}
