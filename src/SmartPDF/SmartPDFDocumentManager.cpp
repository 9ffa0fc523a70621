/*
 * Keeps a PDF document and its page records readable from several threads. Lookups take a shared
 * lock on m_lock and hand out copies or shared pointers. didChangeDocument() moves the generation
 * on, marks the byte count stale and, unless a group is open, calls the delegate and posts the
 * notification in a main step. group() holds such reports back through the m_silent counter.
 * m_textFacts tells whether loaded pages have text of their own; its pointer is copied under the
 * lock and asked after release.
 */
#include "SmartPDF/SmartPDFDocumentManager.h"

#include "Platform/MainQueue.h"
#include "Platform/MainScreen.h"
#include "Platform/NotificationCenter.h"
#include "Platform/UndoManager.h"
#include "Platform/Uuid.h"
#include "SmartPDF/LoadedTextFacts.h"
#include "SmartPDF/RunOnMain.h"
#include "SmartPDF/SmartPDFDocument.h"
#include "SmartPDF/SmartPDFOutput.h"
#include "SmartPDF/SmartPDFPage.h"

#include <QVariantList>

#include <algorithm>

SmartPDFDocumentManager::SmartPDFDocumentManager()
    : m_id(Platform::Uuid::newString()), m_pdfDoc(std::make_shared<SmartPDFDocument>()) {
    // Without an application object, the thread of the first manager is the main thread.
    Platform::MainQueue::adoptMainThread();
    // Pages drawn on workers take the screen's ratio read here, on the main thread.
    Platform::MainScreen::read();
}

// The delegated constructor finishes first, so load() finds a document and an id in place. Called
// from a constructor, load() is this class's version even when a derived class overrides it.
SmartPDFDocumentManager::SmartPDFDocumentManager(const QUrl& url) : SmartPDFDocumentManager() {
    load(url);
}

SmartPDFDocumentManager::~SmartPDFDocumentManager() {
    // The texts of a loaded document may still be read; nothing of that reaches us after this.
    if (std::shared_ptr<LoadedTextFacts> facts = m_textFacts) facts->stop();
    // The undo manager outlives its document's manager at times: its steps must not call a
    // manager that is gone.
    if (m_undoManager) runOnMain([this] {
        // Tested again inside the main step, since the undo manager may have been destroyed since
        // the first test.
        if (m_undoManager) m_undoManager->removeAllActions(this);
    });
}

SmartPDFDocumentManagerDelegate::Ref SmartPDFDocumentManager::delegate() const {
    std::shared_ptr<SmartPDFDocumentManagerDelegate::Handle> handle;
    {
        std::shared_lock lock(m_lock);
        handle = m_delegate.lock();
    }
    // Entered outside the manager's lock: no call of the delegate runs under it.
    return SmartPDFDocumentManagerDelegate::Ref(std::move(handle));
}

void SmartPDFDocumentManager::setDelegate(SmartPDFDocumentManagerDelegate* delegate) {
    std::unique_lock lock(m_lock);
    m_delegate = delegate ? delegate->weakHandle()
                          : std::weak_ptr<SmartPDFDocumentManagerDelegate::Handle>();
}

SmartPDFDocumentManager::DocumentPtr SmartPDFDocumentManager::pdfDoc() const {
    std::shared_lock lock(m_lock);
    return m_pdfDoc;
}

std::vector<SmartPDFPageMeta> SmartPDFDocumentManager::pagesMeta() const {
    std::shared_lock lock(m_lock);
    return m_pagesMeta;
}

Platform::UndoManager* SmartPDFDocumentManager::undoManager() const {
    std::shared_lock lock(m_lock);
    return m_undoManager.data();
}

void SmartPDFDocumentManager::setUndoManager(Platform::UndoManager* undoManager) {
    std::unique_lock lock(m_lock);
    m_undoManager = undoManager;
}

QString SmartPDFDocumentManager::pdfProducer() const {
    std::shared_lock lock(m_lock);
    return m_pdfProducer;
}

void SmartPDFDocumentManager::setPdfProducer(const QString& producer) {
    std::unique_lock lock(m_lock);
    m_pdfProducer = producer;
}

void SmartPDFDocumentManager::registerUndo(std::function<void()> step) {
    // Main steps only; the manager tags its steps so that it can take them back.
    if (Platform::UndoManager* undo = undoManager()) undo->registerUndo(this, std::move(step));
}

bool SmartPDFDocumentManager::ownText(const SmartPDFPageMeta& meta) const {
    // True is final, and without an original page there is nothing to look up. A false with a page
    // may just mean that its text was not read yet.
    if (meta.originalPageHasText || !meta.originalPage) return meta.originalPageHasText;
    std::shared_ptr<LoadedTextFacts> facts;
    {
        std::shared_lock lock(m_lock);
        facts = m_textFacts;
    }
    // Asked outside the lock: hasText() may have to read the page's text, and writers would wait
    // for it.
    return facts && facts->hasText(meta.originalPage.get()).value_or(false);
}

void SmartPDFDocumentManager::settleOwnText(SmartPDFPageMeta& record) const {
    if (record.originalPageHasText || !record.originalPage) return;
    std::shared_ptr<LoadedTextFacts> facts;
    {
        std::shared_lock lock(m_lock);
        facts = m_textFacts;
    }
    // Takes an answer that is already known, where ownText() may have one read; without an answer
    // the flag stays false.
    if (facts && facts->knownHasText(record.originalPage.get()).value_or(false))
        record.originalPageHasText = true;
}

void SmartPDFDocumentManager::post(const QString& name) {
    // The temporary shared pointer lasts to the end of the statement, so the document stays alive
    // while post() runs.
    Platform::NotificationCenter::defaultCenter().post(name, pdfDoc().get());
}

void SmartPDFDocumentManager::group(const std::function<void()>& block) {
    // Its callers are on the main thread already; from elsewhere the whole group is one main
    // step, so that the counter and the undo group stay the main thread's.
    runOnMain([&] {
        // Counts nesting: an inner group raises it from 1 to 2 and ends at 1, so its report stays
        // silent; the outer one ends at 0 and reports once.
        ++m_silent;
        Platform::UndoManager* undo = undoManager();
        if (undo) undo->beginUndoGrouping();
        // The group is closed and the counter restored also when the block throws.
        struct Close {
            SmartPDFDocumentManager* self;
            // A QPointer, because the block may destroy the undo manager; there is then no group
            // left to close.
            QPointer<Platform::UndoManager> undo;
            ~Close() {
                if (undo) undo->endUndoGrouping();
                --self->m_silent;
            }
        };
        {
            Close close{this, undo};
            block();
        }
        // Must follow the scope above: before Close has lowered the counter, even the outermost
        // group would be silent. A block that throws skips this report.
        didChangeDocument();
    });
}

void SmartPDFDocumentManager::didChangeDocument() {
    // Done in silent changes too, so that a byte count written during a group is known to be out
    // of date.
    ++m_changeGeneration;
    m_needsUpdateDocumentBytes = true;
    const bool silent = m_silent.load() > 0;
    SmartPDFOutput::writeLine(silent ? QStringLiteral("Did change document (silently)")
                                     : QStringLiteral("Did change document (will notify!)"));
    if (silent) return;
    runOnMain([this] {
        if (auto d = delegate()) d->documentDidChange();
        post(SmartPDFDocumentContentChanged);
    });
}

void SmartPDFDocumentManager::waitUntilDone() {
    // On a worker the waiting lies in runOnMain(), which returns after its block has run.
    runOnMain([] { SmartPDFOutput::writeLine(QStringLiteral("Wait until PDF manipulations are done")); });
}

int SmartPDFDocumentManager::pageCountLocked() const {
    return m_pdfDoc->pageCount();
}

int SmartPDFDocumentManager::insertionLimitLocked() const {
    // With 5 pages and 3 records the limit is 3, right after the last record.
    return std::min(pageCountLocked(), int(m_pagesMeta.size()));
}

int SmartPDFDocumentManager::positionLocked(const QString& id) const {
    for (size_t i = 0; i < m_pagesMeta.size(); ++i)
        if (m_pagesMeta[i].id() == id) return int(i);
    return -1;
}

SmartPDFDocumentManager::PagePtr SmartPDFDocumentManager::page(qint64 index) const {
    std::shared_lock lock(m_lock);
    // Checked as qint64, so the narrowing to int below loses nothing.
    if (index < 0 || index >= pageCountLocked()) return nullptr;
    return m_pdfDoc->page(int(index));
}

std::optional<SmartPDFPageMeta> SmartPDFDocumentManager::meta(qint64 index) const {
    std::shared_lock lock(m_lock);
    if (index < 0 || index >= pageCountLocked() || index >= qint64(m_pagesMeta.size()))
        return std::nullopt;
    return m_pagesMeta[size_t(index)];
}

std::optional<SmartPDFPageMeta> SmartPDFDocumentManager::meta(const QString& id) const {
    std::shared_lock lock(m_lock);
    int position = positionLocked(id);
    // Unlike index(), this gives nothing for a record whose position has no page.
    if (position < 0 || position >= pageCountLocked()) return std::nullopt;
    return m_pagesMeta[size_t(position)];
}

qint64 SmartPDFDocumentManager::index(const QString& id) const {
    std::shared_lock lock(m_lock);
    int position = positionLocked(id);
    // Callers get the largest value instead of -1, so a plain "index < count" test also turns it
    // away.
    return position < 0 ? SmartPDFNotFound : position;
}

QVariantMap SmartPDFDocumentManager::describe(const SmartPDFPageMeta& meta) {
    QVariantMap d;
    d["id"] = meta.id();
    d["fresh"] = meta.fresh;
    d["originalPage"] = bool(meta.originalPage);
    d["originalPageHasText"] = meta.originalPageHasText;
    d["originalPageRotation"] = meta.originalPageRotation;
    d["originalImage"] = meta.originalImage.has_value();
    d["foundPage"] = meta.foundPage.has_value();
    d["squeeze"] = meta.squeeze ? meta.squeeze->id() : QString();
    d["rotation"] = meta.rotation;
    d["textRotation"] = meta.textRotation;
    d["thumbnailImage"] = meta.thumbnailImage.has_value();
    return d;
}

QVariantMap SmartPDFDocumentManager::debugInfo() const {
    // Pages and records are paired under one lock, and the page texts are read after its release.
    std::vector<std::pair<PagePtr, std::optional<SmartPDFPageMeta>>> entries;
    int count = 0;
    {
        std::shared_lock lock(m_lock);
        count = pageCountLocked();
        for (int i = 0; i < count; ++i)
            entries.emplace_back(m_pdfDoc->page(i), size_t(i) < m_pagesMeta.size()
                                                        ? std::optional(m_pagesMeta[size_t(i)])
                                                        : std::nullopt);
    }
    QVariantList pages;
    for (const auto& [page, meta] : entries) {
        // Stays empty when page or record is missing, so that positions in the list still match
        // page indexes.
        QVariantMap entry;
        if (page && meta) {
            entry["meta"] = describe(*meta);
            entry["page"] = QVariantMap{{"stringCount", page->string().size()}};
        }
        pages.append(entry);
    }
    return {{"count", count}, {"pages", pages}};
}
