#include "SmartPDF/SmartPDFPage.h"

#include "SmartPDF/SmartPDFDocument.h"

#include <cstdio>

SmartPDFPage::SmartPDFPage(Platform::PDFPageContent content) : PDFPage(std::move(content)) {}

SmartPDFPage::~SmartPDFPage() = default;

std::optional<QString> SmartPDFPage::id() const {
    std::lock_guard guard(m_lock);
    return m_id;
}

void SmartPDFPage::setId(const std::optional<QString>& id) {
    std::lock_guard guard(m_lock);
    m_id = id;
}

void SmartPDFPage::setDebug(bool debug) {
    if (m_debug.exchange(debug) != debug) drawingChanged();
}

int SmartPDFPage::textRotation() const {
    std::lock_guard guard(m_lock);
    return m_textRotation;
}

void SmartPDFPage::setTextRotation(int degrees) {
    {
        std::lock_guard guard(m_lock);
        m_textRotation = degrees;
    }
    drawingChanged();
}

std::shared_ptr<SmartPDFPage> SmartPDFPage::self() {
    return std::static_pointer_cast<SmartPDFPage>(shared_from_this());
}

std::shared_ptr<SmartPDFDocument> SmartPDFPage::oneDocument() {
    auto document = std::make_shared<SmartPDFDocument>();
    document->insertPage(self(), 0);
    return document;
}

std::shared_ptr<SmartPDFPage> SmartPDFPage::clone() {
    const QByteArray data = oneDocument()->dataRepresentation();
    std::shared_ptr<SmartPDFDocument> copy =
        data.isEmpty() ? nullptr : SmartPDFDocument::initWithData(data);
    std::shared_ptr<SmartPDFPage> page = copy ? copy->page(0) : nullptr;
    if (!page) {
        std::printf("Problems cloning page\n");
        return self();
    }
    page->setDebug(debug());
    page->setTextRotation(textRotation());
    return page;
}
