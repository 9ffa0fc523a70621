/*
 * Keeps a page's text layer state under a per-page lock and makes copies of the page: clone()
 * writes and rereads a one-page document, copy() puts a new object over the same content. The
 * setters release the lock before drawingChanged(). m_layerInContent marks text that the content
 * already holds; setTextRotation(), setFoundPage() and modifyFoundPage() clear it, so the order of
 * calls matters when a copy is filled in.
 */
#include "SmartPDF/SmartPDFPage.h"

#include "Platform/PDFSource.h"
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
    // exchange() answers the former value, so setting the same value again reports no change of
    // drawing.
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
        m_layerInContent = false;
    }
    drawingChanged();
}

std::optional<SmartFoundPage> SmartPDFPage::foundPage() const {
    // Only the shared handle is taken under the lock; the words are copied out after it is
    // released.
    Platform::SharedValue<SmartFoundPage> found;
    {
        std::lock_guard guard(m_lock);
        found = m_foundPage;
    }
    return found.optional();
}

void SmartPDFPage::setFoundPage(const Platform::SharedValue<SmartFoundPage>& foundPage) {
    {
        std::lock_guard guard(m_lock);
        m_foundPage = foundPage;
        m_layerInContent = false;
    }
    drawingChanged();
}

void SmartPDFPage::setFoundPageInContent(const Platform::SharedValue<SmartFoundPage>& foundPage) {
    {
        std::lock_guard guard(m_lock);
        m_foundPage = foundPage;
        m_layerInContent = true;
    }
    drawingChanged();
}

void SmartPDFPage::modifyFoundPage(
    const std::function<void(std::optional<SmartFoundPage>&)>& change) {
    {
        std::lock_guard guard(m_lock);
        std::optional<SmartFoundPage> page = m_foundPage.optional();
        // Runs with m_lock held, which is not recursive: the callback must not call this page's
        // locking methods, such as foundPage() or textRotation(), or it deadlocks.
        change(page);
        m_foundPage = std::move(page);
        m_layerInContent = false;
    }
    drawingChanged();
}

std::shared_ptr<SmartPDFPage> SmartPDFPage::self() {
    // Works only for a page already owned by a shared_ptr.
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
    page->setOrigin(origin());
    page->setDebug(debug());
    page->setTextRotation(textRotation());
    Platform::SharedValue<SmartFoundPage> found;
    {
        std::lock_guard guard(m_lock);
        found = m_foundPage;
    }
    page->setFoundPage(found);
    // The copy's content holds this page's layer (drawn now, or already in its content).
    bool layerDrawn = drawsOverContent();
    {
        std::lock_guard guard(m_lock);
        layerDrawn = layerDrawn || (m_layerInContent && m_foundPage);
    }
    {
        // Set after setTextRotation() and setFoundPage(), since both clear the flag; set earlier,
        // it would be lost and the text drawn a second time over the content.
        std::lock_guard guard(page->m_lock);
        page->m_layerInContent = layerDrawn;
    }
    page->drawingChanged();
    return page;
}

std::shared_ptr<SmartPDFPage> SmartPDFPage::copy() {
    bool present = false;
    // The lookup is made with the source locked. No source, an object that is not a dictionary or
    // an exception all leave `present` false, and the page answers itself.
    if (const auto& source = content().source) {
        auto held = source->lock();
        try {
            present = source->qpdf().getObject(content().object).isDictionary();
        } catch (std::exception&) {
            present = false;
        }
    }
    if (!present) return self();
    auto page = std::make_shared<SmartPDFPage>(content());
    page->takeStateOf(*this);
    page->setDebug(debug());
    {
        // Takes both locks without risk of deadlock, whatever order another thread takes them in.
        std::scoped_lock guard(m_lock, page->m_lock);
        page->m_textRotation = m_textRotation;
        page->m_foundPage = m_foundPage;
        page->m_layerInContent = m_layerInContent;
        page->m_contentLayers = m_contentLayers;
    }
    page->drawingChanged();
    return page;
}

std::shared_ptr<SmartPDFPage> SmartPDFPage::copyWithLayerInContent() {
    std::shared_ptr<SmartPDFPage> page = copy();
    // copy() fell back to this very page: going on would strip the original of its text.
    if (page.get() == this) return page;
    {
        std::lock_guard guard(page->m_lock);
        // Text already in the content gets no layer, or it would appear twice. Otherwise a layer
        // turned by 90 is kept as a content layer with 90, while the page's own rotation returns
        // to 0.
        if (!page->m_layerInContent && page->m_foundPage && page->m_foundPage->items)
            page->m_contentLayers.push_back({page->m_foundPage, page->m_textRotation});
        page->m_foundPage.reset();
        page->m_textRotation = 0;
        page->m_layerInContent = false;
    }
    page->drawingChanged();
    return page;
}
