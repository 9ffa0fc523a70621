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

#include <condition_variable>
#include <mutex>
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
        ++m_changeGeneration;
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
        ++m_changeGeneration;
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

// The write of one change's count; callers asking for the same change wait until it is done.
struct SmartPDFDocumentManager::PendingCount {
    explicit PendingCount(quint64 generation) : generation(generation) {}
    void finish() {
        {
            std::lock_guard guard(lock);
            done = true;
        }
        finished.notify_all();
    }
    void wait() {
        std::unique_lock guard(lock);
        finished.wait(guard, [this] { return done; });
    }

    const quint64 generation;
    std::mutex lock;
    std::condition_variable finished;
    bool done = false;
};

void SmartPDFDocumentManager::updateDocumentBytesIfNeeded() {
    if (!m_needsUpdateDocumentBytes) return;
    if (isMainQueue()) {
        // No change can come in while the main thread writes.
        std::optional<QByteArray> data = documentData();
        if (data) setDocumentBytes(data->size());
        return;
    }
    // Writing a long document takes long; the main thread only notes which change is counted,
    // and the document (its pages and attributes are guarded, its pages never change once in
    // it) is written here.
    std::shared_ptr<PendingCount> pending;
    bool writes = false;
    runOnMain([&] {
        // A second caller that waited here finds the count made, or being made.
        if (!m_needsUpdateDocumentBytes) return;
        const quint64 generation = m_changeGeneration.load();
        if (m_pendingCount && m_pendingCount->generation == generation) {
            pending = m_pendingCount;
            return;
        }
        pending = m_pendingCount = std::make_shared<PendingCount>(generation);
        writes = true;
    });
    if (!pending) return;
    if (!writes) {
        pending->wait();
        return;
    }
    struct Finish {
        PendingCount& pending;
        ~Finish() { pending.finish(); }
    } finish{*pending};
    const std::optional<QByteArray> data = documentData();
    runOnMain([&] {
        if (m_pendingCount == pending) m_pendingCount.reset();
        // A change made during the write (or a count made meanwhile) leaves this one stale: the
        // flag stays as it is, for the count that follows that change.
        if (!data || !m_needsUpdateDocumentBytes) return;
        if (m_changeGeneration.load() != pending->generation) return;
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
