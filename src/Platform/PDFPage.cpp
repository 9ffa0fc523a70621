#include "Platform/PDFPage.h"

#include "Platform/PDFCanvas.h"
#include "Platform/PDFSource.h"
#include "Platform/PDFWriter.h"

namespace Platform {
namespace {

int normalized(int degrees) {
    int r = ((degrees % 360) + 360) % 360;
    return (r + 45) / 90 * 90 % 360;
}

}  // namespace

PDFPage::PDFPage(PDFPageContent content)
    : m_content(std::move(content)), m_rotation(normalized(m_content.rotation)),
      m_boxes(m_content.boxes) {}

PDFPage::~PDFPage() = default;

void PDFPage::setRotation(int degrees) { m_rotation.store(normalized(degrees)); }

QRectF PDFPage::boundsForBox(PDFDisplayBox box) const {
    std::lock_guard guard(m_lock);
    return m_boxes[size_t(box)];
}

void PDFPage::setBoundsForBox(const QRectF& bounds, PDFDisplayBox box) {
    std::lock_guard guard(m_lock);
    m_boxes[size_t(box)] = bounds.normalized();
    m_boxesChanged = true;
    ++m_generation;
}

void PDFPage::drawOverContent(PDFCanvas&, PDFDisplayBox) const {}

void PDFPage::drawingChanged() {
    std::lock_guard guard(m_lock);
    ++m_generation;
}

const MuPageText& PDFPage::text() const {
    std::call_once(m_textOnce, [this] {
        if (!m_content.source) return;
        if (auto doc = m_content.source->muDocument()) m_text = doc->text(m_content.sourceIndex);
    });
    return m_text;
}

QString PDFPage::string() const {
    const MuPageText& t = text();
    return t.string.isEmpty() ? QString() : t.string;
}

QRectF PDFPage::characterBoundsAtIndex(qsizetype index) const {
    const MuPageText& t = text();
    if (index < 0 || size_t(index) >= t.bounds.size()) return {};
    return t.bounds[size_t(index)];
}

std::vector<MuLink> PDFPage::links() const {
    if (!m_content.source) return {};
    auto doc = m_content.source->muDocument();
    return doc ? doc->links(m_content.sourceIndex) : std::vector<MuLink>();
}

// The page renders from its source while it looks as it does there; otherwise from its own
// one-page PDF, made again only when its drawing changed.
std::shared_ptr<MuDocument> PDFPage::renderDocument(int* index) const {
    const int rotation = m_rotation.load();
    // No lock of the page is held while a source or the writer is used: the writer takes
    // the sources' locks first and then reads pages.
    const bool drawsOver = drawsOverContent();
    unsigned generation;
    bool asInSource;
    {
        std::lock_guard guard(m_lock);
        generation = m_generation;
        asInSource = !m_boxesChanged && rotation == m_content.rotation && !drawsOver &&
                     m_content.source;
        if (!asInSource && m_own && m_ownGeneration == generation && m_ownRotation == rotation) {
            *index = 0;
            return m_own;
        }
    }
    if (asInSource) {
        *index = m_content.sourceIndex;
        return m_content.source->muDocument();
    }
    *index = 0;
    std::shared_ptr<MuDocument> own = MuDocument::open(dataRepresentation());
    std::lock_guard guard(m_lock);
    m_own = own;
    m_ownGeneration = generation;
    m_ownRotation = rotation;
    return own;
}

QImage PDFPage::render(double dpi, bool antialias) const {
    int index = 0;
    auto doc = renderDocument(&index);
    return doc ? doc->render(index, dpi, antialias) : QImage();
}

QImage PDFPage::renderToFit(QSize size) const {
    int index = 0;
    auto doc = renderDocument(&index);
    return doc ? doc->renderToFit(index, size) : QImage();
}

PDFRendering PDFPage::render(const PDFRenderOptions& options) const {
    if (options.cancel && options.cancel->isCancelled())
        return {QImage(), PDFRenderOutcome::Cancelled};
    int index = 0;
    auto doc = renderDocument(&index);
    if (!doc) return {};
    return doc->renderRegion(index, boundsForBox(options.box), options.scale, options.clip,
                             options.antialias, options.cancel);
}

QSizeF PDFPage::displaySize(PDFDisplayBox box) const {
    const QSizeF size = boundsForBox(box).size();
    return rotation() % 180 == 0 ? size : size.transposed();
}

QByteArray PDFPage::dataRepresentation() const {
    std::shared_ptr<const PDFPage> self = weak_from_this().lock();
    if (!self) return {};
    return writePDF({self}, {});
}

}  // namespace Platform
