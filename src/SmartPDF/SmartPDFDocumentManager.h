#pragma once

#include "SmartPDF/SmartPDFDocumentManagerDelegate.h"
#include "SmartPDF/SmartPDFPageMeta.h"

#include <QByteArray>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <atomic>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <vector>

class LoadedTextFacts;
class SmartPDFDocument;
class SmartPDFPage;
namespace Platform {
class Image;
class UndoManager;
}  // namespace Platform

// Posted on the main thread with the manager's document as object: after every reported
// change of the page list, and when the counted size of the document changed.
inline const QString SmartPDFDocumentContentChanged = QStringLiteral("SmartPDFDocumentContentChanged");
inline const QString SmartPDFDocumentBytesChanged = QStringLiteral("SmartPDFDocumentBytesChanged");

// The index of no record (the largest Int).
inline constexpr qint64 SmartPDFNotFound = std::numeric_limits<qint64>::max();

// Owner of one open PDF: the document, one record per page in page order, the size counters
// and the link to the document's undo manager.
//
// Every change of the page list is made on the main thread (a "main step", see runOnMain),
// registers its inverse with the undo manager, and is reported to the delegate and by
// "SmartPDFDocumentContentChanged". Operations may be called from any thread: a worker waits
// until its main step has run. Lookups and reads of pdfDoc() and pagesMeta() are safe from
// any thread; they see the state between two main steps.
class SmartPDFDocumentManager {
public:
    using PagePtr = std::shared_ptr<SmartPDFPage>;
    using DocumentPtr = std::shared_ptr<SmartPDFDocument>;

    SmartPDFDocumentManager();
    // Loads the file; a failure leaves the manager empty.
    explicit SmartPDFDocumentManager(const QUrl& url);
    virtual ~SmartPDFDocumentManager();
    SmartPDFDocumentManager(const SmartPDFDocumentManager&) = delete;
    SmartPDFDocumentManager& operator=(const SmartPDFDocumentManager&) = delete;

    // Held weakly. The delegate answered cannot go away until the Ref does: keep it only for
    // the length of a call.
    virtual SmartPDFDocumentManagerDelegate::Ref delegate() const;
    virtual void setDelegate(SmartPDFDocumentManagerDelegate* delegate);
    virtual DocumentPtr pdfDoc() const;
    // A copy of the records, in page order.
    virtual std::vector<SmartPDFPageMeta> pagesMeta() const;
    virtual qint64 originalBytes() const { return m_originalBytes.load(); }
    virtual qint64 documentBytes() const { return m_documentBytes.load(); }
    virtual bool needsUpdateDocumentBytes() const { return m_needsUpdateDocumentBytes.load(); }
    const QString& id() const { return m_id; }
    // Not owned; used on the main thread only.
    virtual Platform::UndoManager* undoManager() const;
    virtual void setUndoManager(Platform::UndoManager* undoManager);
    virtual QString pdfProducer() const;
    virtual void setPdfProducer(const QString& producer);

    // Runs the block (in a main step) as one undo group; changes inside it are reported once,
    // when the outermost group ends.
    virtual void group(const std::function<void()>& block);

    // Loading, saving and the size counters.
    virtual std::optional<QByteArray> documentData();
    // Counts the document's bytes when it changed since the last count. On the main thread the
    // count is made at once. On a worker the document is written on that worker (the main
    // thread only takes note of the change being counted), and the count is stored only when no
    // change came in meanwhile; callers asking for the same change wait for one write.
    virtual void updateDocumentBytesIfNeeded();
    virtual void setDocumentBytes(qint64 bytes);
    virtual void didChangeDocument();
    // Puts the document in place with one record per page. Whether each page has text of its
    // own is read afterwards, off the main thread, and written into the records in a main step
    // (pages until then say false, and the page builder reads the page's text itself).
    virtual void installDocument(DocumentPtr document);
    virtual bool load(const QByteArray& data);
    virtual bool load(const QUrl& url);
    virtual void replaceDocument(const QByteArray& data);

    // Returns once every block queued on the main queue before it has run.
    virtual void waitUntilDone();

    // Lookups: none, or SmartPDFNotFound, instead of failing.
    virtual PagePtr page(qint64 index) const;
    virtual std::optional<SmartPDFPageMeta> meta(qint64 index) const;
    virtual std::optional<SmartPDFPageMeta> meta(const QString& id) const;
    virtual qint64 index(const QString& id) const;

    // Puts the page and the record in place of the record with the record's id (the index
    // tells where the caller saw it); a record gone by the time of the main step drops the
    // page. With `clone`, the page is first written out and read back, so what it draws
    // becomes its content.
    virtual void replace(qint64 index, PagePtr page, const SmartPDFPageMeta& meta, bool clone);
    // Index -1: after the last page.
    virtual void insert(PagePtr page, qint64 index, const SmartPDFPageMeta& meta);
    virtual void remove(qint64 index);
    // Every page of the other document, as one undo group; the ids of the new records.
    virtual QStringList insertDocument(DocumentPtr document, qint64 index);
    virtual QStringList insertDocument(DocumentPtr document);
    virtual QString addPage(PagePtr page, qint64 index, const SmartPDFPageMeta& meta);
    virtual QString addPage(PagePtr page);
    virtual QString insertImage(const Platform::Image& image, qint64 index,
                                const SmartPDFPageMeta& meta);
    virtual QString insertImage(const Platform::Image& image, const SmartPDFPageMeta& meta);
    virtual void deletePage(qint64 index);
    virtual void deletePage(const PagePtr& page);

    // The page builder (SmartPDFDocumentManagerBuilder.cpp and its neighbours), built on the
    // operations above.
    //
    // A new page made from the record, always starting from its original image or page, on
    // the calling thread; none when the record has neither or no page can be made of it.
    PagePtr buildPage(const SmartPDFPageMeta& meta);
    // Builds the record's page and puts page and record in place of the record with its id.
    void update(const SmartPDFPageMeta& meta, bool clone);
    // A quarter turn of the page at the index, undone as a replacement.
    void rotatePage(qint64 index, bool left);
    // Moves the pages to land together, in the order given, before the page now at `target`
    // (0 ... page count), as one undo step. A repeated index or one that names no page moves
    // nothing.
    void movePages(const std::vector<qint64>& indexes, qint64 target);
    // Stores the work of a task on the page of record `id`: `apply` sets the task's own
    // fields (and nothing else) on the record as it is at the moment of storing, so that a
    // change made meanwhile (a turn, say) is kept; the page stored is always the one built
    // from the record stored with it, built again when the record changed meanwhile. False
    // when the page is gone or can't be built.
    bool store(const QString& id, const std::function<void(SmartPDFPageMeta&)>& apply);

    // "count" and "pages": for each page its record and {"stringCount"}.
    virtual QVariantMap debugInfo() const;

    // The record as a dictionary, for diagnostics.
    static QVariantMap describe(const SmartPDFPageMeta& meta);

private:
    void movePagesOnMain(const std::vector<qint64>& indexes, qint64 target);
    // The page count and the records are read together under the lock.
    int pageCountLocked() const;
    // The last index an insertion may take: page and record must go in at the same place, and
    // a replaced document may hold more pages than there are records.
    int insertionLimitLocked() const;
    // Position of the record with `id` in m_pagesMeta, -1 when none.
    int positionLocked(const QString& id) const;
    void registerUndo(std::function<void()> step);
    // Whether the record's original page has text of its own, read now when it is a page of
    // the loaded document whose text was not read yet.
    bool ownText(const SmartPDFPageMeta& meta) const;
    // A record about to be stored: a copy taken before the loaded document's texts were read
    // gets the answer read since.
    void settleOwnText(SmartPDFPageMeta& record) const;
    void didReadTexts(const std::shared_ptr<LoadedTextFacts>& facts,
                      const QHash<const SmartPDFPage*, bool>& answers);
    void post(const QString& name);
    // The count of one change being written on a worker (main steps only).
    struct PendingCount;
    std::shared_ptr<PendingCount> m_pendingCount;

    const QString m_id;

    // Guards the document pointer, the records and the page list of the document against
    // readers on other threads; writers are main steps.
    mutable std::shared_mutex m_lock;
    DocumentPtr m_pdfDoc;
    std::vector<SmartPDFPageMeta> m_pagesMeta;
    std::shared_ptr<LoadedTextFacts> m_textFacts;  // of the loaded document
    std::weak_ptr<SmartPDFDocumentManagerDelegate::Handle> m_delegate;
    QPointer<Platform::UndoManager> m_undoManager;
    QString m_pdfProducer = QStringLiteral("Quillo.app");

    std::atomic<int> m_silent{0};
    std::atomic<qint64> m_originalBytes{0};
    std::atomic<qint64> m_documentBytes{0};
    std::atomic<bool> m_needsUpdateDocumentBytes{false};
    // Goes up with every change and every document put in place: a count written meanwhile
    // is of an older document.
    std::atomic<quint64> m_changeGeneration{0};
};
