// The page mutations of SmartPDFDocumentManager, each with its undo step.
#include "SmartPDF/SmartPDFDocumentManager.h"

#include "Platform/Image.h"
#include "Platform/UndoManager.h"
#include "SmartPDF/RunOnMain.h"
#include "SmartPDF/SmartPDFDocument.h"
#include "SmartPDF/SmartPDFOutput.h"
#include "SmartPDF/SmartPDFPage.h"

namespace {

QString number(qint64 value) {
    return QString::number(value);
}

}  // namespace

// Runs as one main step that changes the document and the record list together, so that page i
// keeps record i. Its undo step is remove, which in turn registers an insert of the same page and
// record. A null page or a refused index changes nothing and registers nothing.
void SmartPDFDocumentManager::insert(PagePtr page, qint64 index, const SmartPDFPageMeta& meta) {
    SmartPDFOutput::writeLine("Insert at: " + number(index));
    if (!page) return;
    // The block uses this call's locals by reference, which holds only because runOnMain returns
    // after the block has run.
    runOnMain([&] {
        qint64 at = index;
        {
            std::shared_lock lock(m_lock);
            // In a document of 5 pages, -1 becomes 5. The undo step captures this resolved value,
            // since remove refuses -1.
            if (at == -1) at = pageCountLocked();
            if (at < 0 || at > insertionLimitLocked()) {
                SmartPDFOutput::writeLine("Tried to insert a page out of index: " + number(at));
                return;
            }
        }
        SmartPDFPageMeta record = meta;
        // The record is completed before the exclusive lock is taken, which then covers only the
        // two list changes.
        record.prepare();
        settleOwnText(record);
        {
            std::unique_lock lock(m_lock);
            // The page goes in first: when the document refuses it, the record list is still
            // untouched.
            if (!m_pdfDoc->insertPage(page, int(at))) return;
            m_pagesMeta.insert(m_pagesMeta.begin() + at, std::move(record));
        }
        registerUndo([this, at] {
            SmartPDFOutput::writeLine("Undo step insert at:" + number(at));
            remove(at);
        });
        didChangeDocument();
    });
}

void SmartPDFDocumentManager::remove(qint64 index) {
    SmartPDFOutput::writeLine("Remove at: " + number(index));
    runOnMain([&] {
        PagePtr kept;
        SmartPDFPageMeta keptMeta;
        {
            std::unique_lock lock(m_lock);
            // The index must lie within both lists, as erasing past the end of the records is
            // undefined behaviour.
            if (index >= 0 && index < pageCountLocked() && index < qint64(m_pagesMeta.size()))
                kept = m_pdfDoc->page(int(index));
            if (kept) {
                keptMeta = m_pagesMeta[size_t(index)];
                m_pagesMeta.erase(m_pagesMeta.begin() + index);
                m_pdfDoc->removePageAtIndex(int(index));
            }
        }
        if (!kept) {
            SmartPDFOutput::writeLine("Tried to remove a page out of index: " + number(index));
            return;
        }
        // The step shares ownership of the removed page, so undo puts back the same object rather
        // than a rebuilt one.
        registerUndo([this, kept, keptMeta, index] {
            SmartPDFOutput::writeLine("Undo step remove at:" + number(index));
            insert(kept, index, keptMeta);
        });
        didChangeDocument();
    });
}

// Checks the index on the calling thread, then swaps page and record in a main step that finds its
// place by the record's id. The index therefore only has to name an existing page; it does not
// decide where the new one lands.
void SmartPDFDocumentManager::replace(qint64 index, PagePtr page, const SmartPDFPageMeta& meta,
                                      bool clone) {
    SmartPDFOutput::writeLine("Replace at:" + number(index));
    if (!page) return;
    {
        std::shared_lock lock(m_lock);
        if (index < 0 || index >= pageCountLocked()) return;
        PagePtr current = m_pdfDoc->page(int(index));
        if (!current) return;
        if (current == page) {
            SmartPDFOutput::writeLine(QStringLiteral(
                "Replacing pages only allowed with different page object, not equal ones!"));
            return;
        }
    }
    // The copy is made here, on the calling thread; a failed copy keeps the page. The text
    // layer the builder gave the page becomes part of the copy's content, drawn over what it
    // shares with its source whenever it is drawn or written.
    if (clone) page = page->copyWithLayerInContent();

    SmartPDFPageMeta record = meta;
    runOnMain([&] {
        // The index was seen on the calling thread; a removal or a move may have come first.
        // The page goes to the record with the record's id, wherever it stands now.
        settleOwnText(record);
        PagePtr previous;
        SmartPDFPageMeta previousMeta;
        int at = -1;
        {
            std::unique_lock lock(m_lock);
            // If the record stood at 3 and page 0 was removed meanwhile, this gives 2.
            at = positionLocked(meta.id());
            if (at < 0) {
                lock.unlock();
                SmartPDFOutput::writeLine("Replace dropped, no record with id " + meta.id());
                return;
            }
            if (at >= pageCountLocked()) return;
            previous = m_pdfDoc->page(at);
            // Checked again because the document may have changed between the two locks.
            if (!previous || previous == page) return;
            previousMeta = m_pagesMeta[size_t(at)];
            m_pagesMeta[size_t(at)] = record;
            // Both calls stay under one exclusive lock, so that no reader holding the lock sees
            // the document a page short.
            m_pdfDoc->removePageAtIndex(at);
            m_pdfDoc->insertPage(page, at);
        }
        // The previous record was found by the id of the new one, so undo finds it by that same id
        // even after it has moved.
        registerUndo([this, at, previous, previousMeta, clone] {
            SmartPDFOutput::writeLine("Undo step replace at:" + number(at));
            replace(at, previous, previousMeta, clone);
        });
        didChangeDocument();
    });
}

// The id comes back even when insert refuses the index; whether the page went in shows only by
// looking the id up.
QString SmartPDFDocumentManager::addPage(PagePtr page, qint64 index, const SmartPDFPageMeta& meta) {
    SmartPDFPageMeta record = meta;
    // buildPage tries originalImage first, so only a record without one takes the page as the
    // source of its rebuilds.
    if (!record.originalImage) record.originalPage = page;
    insert(std::move(page), index, record);
    return meta.id();
}

QString SmartPDFDocumentManager::addPage(PagePtr page) {
    return addPage(std::move(page), -1, SmartPDFPageMeta());
}

QString SmartPDFDocumentManager::insertImage(const Platform::Image& image, qint64 index,
                                             const SmartPDFPageMeta& meta) {
    SmartPDFPageMeta record = meta;
    // An original already in the record stays: the page shows the given image now, while a later
    // rebuild starts from that original.
    if (!record.originalImage) record.originalImage = image;
    // The page is made here, on the calling thread; only the insertion is a main step.
    if (PagePtr page = SmartPDFPage::initWithImage(image)) insert(std::move(page), index, record);
    return meta.id();
}

QString SmartPDFDocumentManager::insertImage(const Platform::Image& image,
                                             const SmartPDFPageMeta& meta) {
    return insertImage(image, -1, meta);
}

void SmartPDFDocumentManager::deletePage(qint64 index) {
    remove(index);
}

void SmartPDFDocumentManager::deletePage(const PagePtr& page) {
    qint64 at = SmartPDFNotFound;
    if (page) {
        // The lock ends with this block, because remove takes it exclusively and would otherwise
        // wait on this thread's own shared lock.
        std::shared_lock lock(m_lock);
        const int found = m_pdfDoc->indexForPage(page.get());
        if (found >= 0) at = found;
    }
    remove(at);
}
