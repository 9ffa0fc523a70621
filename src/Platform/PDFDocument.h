#pragma once

#include "Platform/PDFPage.h"

#include <QByteArray>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <mutex>
#include <vector>

namespace Platform {

class PDFSource;

// A PDF document: an ordered list of pages (which may come from any number of sources) and
// an information dictionary. Pages are shared: inserting a page of another document puts
// the same page object here. The page list and the attributes are guarded, so that they can
// be read while another thread changes them.
class PDFDocument {
public:
    PDFDocument();
    virtual ~PDFDocument();
    PDFDocument(const PDFDocument&) = delete;
    PDFDocument& operator=(const PDFDocument&) = delete;

    int pageCount() const;
    // None outside 0 ..< pageCount().
    std::shared_ptr<PDFPage> pageAtIndex(int index) const;
    std::vector<std::shared_ptr<PDFPage>> pages() const;
    // Index 0 ... pageCount(); false (nothing inserted) outside, or for no page.
    bool insertPage(std::shared_ptr<PDFPage> page, int index);
    bool removePageAtIndex(int index);
    bool exchangePage(int index, int otherIndex);
    // -1 for a page that is not in the document.
    int indexForPage(const PDFPage* page) const;

    // The information dictionary, read and replaced as a whole (keys without the slash).
    QVariantMap documentAttributes() const;
    void setDocumentAttributes(const QVariantMap& attributes);

    // The document written as a new PDF; empty on failure. A document read from data keeps
    // what that data's catalog held beyond its pages (outline, form, labels, metadata, ...),
    // pointed at the pages it still has.
    QByteArray dataRepresentation() const;
    // The text of every page, pages separated by a line end.
    QString string() const;

protected:
    // Reads `data` into this (empty) document: false for data that is not a PDF, damaged
    // beyond repair, or protected by a password. Pages are made by makePage().
    bool load(const QByteArray& data);
    bool loadFile(const QString& path);
    // The class of the pages read: a subclass answers its own page type.
    virtual std::shared_ptr<PDFPage> makePage(PDFPageContent content);

private:
    mutable std::mutex m_lock;
    std::vector<std::shared_ptr<PDFPage>> m_pages;
    QVariantMap m_attributes;
    std::shared_ptr<PDFSource> m_source;  // the data the document was read from
};

}  // namespace Platform
