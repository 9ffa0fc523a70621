/*
 * Puts typed access on top of the platform's PDF document. Loading goes through two factories that
 * give null on failure, and makePage() supplies the SmartPDFPage objects that the casts in page()
 * and smartPages() look for. A text attribute is written by reading the whole attribute map,
 * changing one entry and writing the map back under m_attributeLock. The user info has a lock of
 * its own, and foundDocument() gathers attributes and page texts into one export record.
 */
#include "SmartPDF/SmartPDFDocument.h"

#include "Platform/PDFInfoDictionary.h"
#include "SmartPDF/SmartPDFPage.h"

SmartPDFDocument::SmartPDFDocument() = default;
SmartPDFDocument::~SmartPDFDocument() = default;

std::shared_ptr<SmartPDFDocument> SmartPDFDocument::initWithData(const QByteArray& data) {
    auto document = std::make_shared<SmartPDFDocument>();
    if (!document->load(data)) return nullptr;
    return document;
}

std::shared_ptr<SmartPDFDocument> SmartPDFDocument::initWithURL(const QUrl& url) {
    // A URL without the file scheme is turned away here, because toLocalFile() would give an empty
    // path for it.
    if (!url.isLocalFile()) return nullptr;
    auto document = std::make_shared<SmartPDFDocument>();
    if (!document->loadFile(url.toLocalFile())) return nullptr;
    return document;
}

QVariantMap SmartPDFDocument::userInfo() const {
    std::lock_guard guard(m_userInfoLock);
    return m_userInfo;
}

void SmartPDFDocument::setUserInfo(const QVariantMap& userInfo) {
    std::lock_guard guard(m_userInfoLock);
    m_userInfo = userInfo;
}

// The change runs under the lock, so reading and writing are one step. It must not call the user
// info methods of this document: the mutex is not recursive.
void SmartPDFDocument::modifyUserInfo(const std::function<void(QVariantMap&)>& change) {
    std::lock_guard guard(m_userInfoLock);
    change(m_userInfo);
}

std::shared_ptr<SmartPDFPage> SmartPDFDocument::page(int index) const {
    return std::dynamic_pointer_cast<SmartPDFPage>(pageAtIndex(index));
}

std::vector<std::shared_ptr<SmartPDFPage>> SmartPDFDocument::smartPages() const {
    std::vector<std::shared_ptr<SmartPDFPage>> result;
    for (const auto& page : pages())
        if (auto smart = std::dynamic_pointer_cast<SmartPDFPage>(page)) result.push_back(smart);
    return result;
}

QString SmartPDFDocument::attribute(const char* key) const {
    const QVariant value = documentAttributes().value(key);
    // A value of another type, such as a number, gives "" and is not converted.
    return value.typeId() == QMetaType::QString ? value.toString() : QString("");
}

void SmartPDFDocument::setAttribute(const char* key, const QString& value) {
    std::lock_guard guard(m_attributeLock);
    QVariantMap attributes = documentAttributes();
    // A null string is stored as an empty one; the entry is kept, not removed.
    attributes.insert(key, value.isNull() ? QString("") : value);
    setDocumentAttributes(attributes);
}

void SmartPDFDocument::setModificationDate(const QDateTime& value) {
    // The same lock as in setAttribute(): otherwise a title and a date written at once could each
    // put back a map without the other's change.
    std::lock_guard guard(m_attributeLock);
    QVariantMap attributes = documentAttributes();
    attributes.insert(QStringLiteral("ModDate"), value);
    setDocumentAttributes(attributes);
}

QString SmartPDFDocument::title() const { return attribute(Platform::PDFDocumentTitleAttribute); }
QString SmartPDFDocument::author() const { return attribute(Platform::PDFDocumentAuthorAttribute); }
QString SmartPDFDocument::creator() const {
    return attribute(Platform::PDFDocumentCreatorAttribute);
}
QString SmartPDFDocument::producer() const {
    return attribute(Platform::PDFDocumentProducerAttribute);
}
void SmartPDFDocument::setTitle(const QString& v) {
    setAttribute(Platform::PDFDocumentTitleAttribute, v);
}
void SmartPDFDocument::setAuthor(const QString& v) {
    setAttribute(Platform::PDFDocumentAuthorAttribute, v);
}
void SmartPDFDocument::setCreator(const QString& v) {
    setAttribute(Platform::PDFDocumentCreatorAttribute, v);
}
void SmartPDFDocument::setProducer(const QString& v) {
    setAttribute(Platform::PDFDocumentProducerAttribute, v);
}

std::shared_ptr<Platform::PDFPage> SmartPDFDocument::makePage(Platform::PDFPageContent content) {
    return std::make_shared<SmartPDFPage>(std::move(content));
}

SmartFoundDocument SmartPDFDocument::foundDocument() const {
    SmartFoundDocument result;
    result.author = author();
    result.creator = creator();
    // Set even when there are no pages, so that the JSON shows an empty list instead of leaving
    // the key out.
    result.pages = std::vector<SmartFoundPage>();
    for (const auto& page : smartPages()) {
        std::optional<SmartFoundPage> found = page->foundPage();
        // An absent list and an empty one are treated alike; either way the page adds one entry,
        // which keeps the page order.
        if (found && found->items && !found->items->empty())
            result.pages->push_back(*found);
        else
            result.pages->push_back(page->foundPageFromText());
    }
    result.source = "pdf";
    return result;
}
