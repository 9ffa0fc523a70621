/*
 * Keeps a document's pages, attributes and parsed data behind one mutex, and leaves parsing to
 * PDFSource and writing to writePDF(). The lock lasts for one call, so an index from one call may
 * be out of date by the next. Long work runs without it: load() makes its pages before locking to
 * store them, while writing and text extraction use copies of the list. The mutex is not
 * recursive, so code that holds it must not call another method that locks.
 */
#include "Platform/PDFDocument.h"

#include "Platform/PDFSource.h"
#include "Platform/PDFWriter.h"

#include <QFile>

#include <cstdio>

namespace Platform {

PDFDocument::PDFDocument() = default;
PDFDocument::~PDFDocument() = default;

int PDFDocument::pageCount() const {
    std::lock_guard guard(m_lock);
    return int(m_pages.size());
}

std::shared_ptr<PDFPage> PDFDocument::pageAtIndex(int index) const {
    std::lock_guard guard(m_lock);
    if (index < 0 || size_t(index) >= m_pages.size()) return nullptr;
    return m_pages[size_t(index)];
}

std::vector<std::shared_ptr<PDFPage>> PDFDocument::pages() const {
    std::lock_guard guard(m_lock);
    return m_pages;
}

bool PDFDocument::insertPage(std::shared_ptr<PDFPage> page, int index) {
    std::lock_guard guard(m_lock);
    // An index equal to the size appends: with 3 pages, 3 is the last one accepted.
    if (!page || index < 0 || size_t(index) > m_pages.size()) return false;
    m_pages.insert(m_pages.begin() + index, std::move(page));
    return true;
}

bool PDFDocument::removePageAtIndex(int index) {
    std::lock_guard guard(m_lock);
    if (index < 0 || size_t(index) >= m_pages.size()) return false;
    m_pages.erase(m_pages.begin() + index);
    return true;
}

bool PDFDocument::exchangePage(int index, int otherIndex) {
    std::lock_guard guard(m_lock);
    const int count = int(m_pages.size());
    if (index < 0 || otherIndex < 0 || index >= count || otherIndex >= count) return false;
    std::swap(m_pages[size_t(index)], m_pages[size_t(otherIndex)]);
    return true;
}

// Compares addresses, so a page inserted twice answers its first place.
int PDFDocument::indexForPage(const PDFPage* page) const {
    std::lock_guard guard(m_lock);
    for (size_t i = 0; i < m_pages.size(); ++i)
        if (m_pages[i].get() == page) return int(i);
    return -1;
}

QVariantMap PDFDocument::documentAttributes() const {
    std::lock_guard guard(m_lock);
    return m_attributes;
}

void PDFDocument::setDocumentAttributes(const QVariantMap& attributes) {
    std::lock_guard guard(m_lock);
    m_attributes = attributes;
}

QByteArray PDFDocument::dataRepresentation() const {
    std::vector<std::shared_ptr<const PDFPage>> pages;
    QVariantMap info;
    std::shared_ptr<PDFSource> source;
    {
        // Copied under one lock so that the three belong to the same state. The shared pointers
        // keep pages and source alive if another thread removes them during the writing.
        std::lock_guard guard(m_lock);
        pages.assign(m_pages.begin(), m_pages.end());
        info = m_attributes;
        source = m_source;
    }
    return writePDF(pages, info, source);
}

QString PDFDocument::string() const {
    QStringList texts;
    for (const auto& page : pages()) texts << page->string();
    return texts.join('\n');
}

bool PDFDocument::load(const QByteArray& data) {
    std::shared_ptr<PDFSource> source = PDFSource::parse(data);
    if (!source) return false;
    std::vector<std::shared_ptr<PDFPage>> made;
    made.reserve(source->pages().size());
    // Taken by value: the source's own list stays unchanged while each copy is given its source.
    for (PDFPageContent content : source->pages()) {
        content.source = source;
        made.push_back(makePage(std::move(content)));
    }
    // Reached after everything was read, so a failed parse leaves the document as it was. The info
    // is read before the move, which empties `source`.
    std::lock_guard guard(m_lock);
    m_pages = std::move(made);
    m_attributes = source->info();
    m_source = std::move(source);
    return true;
}

bool PDFDocument::loadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::printf("Cannot open %s\n", qPrintable(path));
        return false;
    }
    return load(file.readAll());
}

// load() calls this without holding the lock, so an override may use the document's other methods.
std::shared_ptr<PDFPage> PDFDocument::makePage(PDFPageContent content) {
    return std::make_shared<PDFPage>(std::move(content));
}

}  // namespace Platform
