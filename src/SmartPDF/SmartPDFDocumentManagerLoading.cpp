// Loading a document, its data for saving, and the byte counts.
#include "SmartPDF/SmartPDFDocumentManager.h"

#include "Platform/ByteCountFormatter.h"
#include "Platform/NotificationCenter.h"
#include "Platform/UndoManager.h"
#include "SmartPDF/LoadedTextFacts.h"
#include "SmartPDF/RunOnMain.h"
#include "SmartPDF/SmartPDFDocument.h"
#include "SmartPDF/SmartPDFOutput.h"
#include "SmartPDF/SmartPDFPage.h"

#include <QDateTime>
#include <QFile>
#include <QTimeZone>

#include <utility>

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
    std::vector<SmartPDFPageMeta> records;
    std::vector<PagePtr> pages;
    const int count = document->pageCount();
    records.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        SmartPDFPageMeta record;
        record.fresh = false;
        if (PagePtr page = document->page(i)) {
            record.originalPage = page;
            record.originalPageRotation = page->rotation();
            pages.push_back(page);
        }
        records.push_back(std::move(record));
    }
    document->setProducer(pdfProducer());
    auto facts = std::make_shared<LoadedTextFacts>(std::move(pages));

    runOnMain([this] {
        if (Platform::UndoManager* undo = undoManager()) undo->removeAllActions();
    });
    std::shared_ptr<LoadedTextFacts> previous;
    {
        std::unique_lock lock(m_lock);
        m_pdfDoc = std::move(document);
        m_pagesMeta = std::move(records);
        previous = std::exchange(m_textFacts, facts);
    }
    if (previous) previous->stop();
    facts->start([this, weak = std::weak_ptr(facts)](const LoadedTextFacts::Answers& answers) {
        // stop() in the destructor waits for this block, so `this` is still there.
        if (auto facts = weak.lock()) didReadTexts(facts, answers);
    });
}

void SmartPDFDocumentManager::didReadTexts(const std::shared_ptr<LoadedTextFacts>& facts,
                                           const LoadedTextFacts::Answers& answers) {
    // A main step; it reports nothing, as installing reports nothing.
    std::unique_lock lock(m_lock);
    if (m_textFacts != facts) return;  // another document was installed meanwhile
    for (SmartPDFPageMeta& record : m_pagesMeta) {
        const auto it = answers.constFind(record.originalPage.get());
        if (it != answers.cend() && *it) record.originalPageHasText = true;
    }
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
