/*
 * Serves the drawing, text and links of one page, from the shared source while the page looks as
 * it does there and otherwise from a one-page PDF it writes of itself. The render methods and, for
 * drawn content, text go through renderDocument, which picks between the two and keeps the written
 * one. Changes to boxes or drawing raise m_generation, and kept results carry the generation they
 * were made at, so they go stale without being cleared. m_lock guards the changeable fields except
 * the atomic rotation and is released before a source or the writer is called.
 */
#include "Platform/PDFPage.h"

#include "Platform/PDFCanvas.h"
#include "Platform/PDFImageWidgets.h"
#include "Platform/PDFSource.h"
#include "Platform/PDFWriter.h"

namespace Platform {
namespace {

// Rounds to the nearest quarter turn, halves upwards: -90 becomes 270, 45 becomes 90, and 350
// gives 395 / 90 * 90 = 360, which the last modulo brings to 0.
int normalized(int degrees) {
    int r = ((degrees % 360) + 360) % 360;
    return (r + 45) / 90 * 90 % 360;
}

}  // namespace

// m_content is declared first and so initialised first; the others must read it and not the
// parameter, which has been moved from.
PDFPage::PDFPage(PDFPageContent content)
    : m_content(std::move(content)), m_rotation(normalized(m_content.rotation)),
      m_boxes(m_content.boxes) {}

PDFPage::~PDFPage() = default;

// Leaves m_generation alone: renderDocument stamps its kept PDF with the rotation and compares
// that separately.
void PDFPage::setRotation(int degrees) { m_rotation.store(normalized(degrees)); }

QRectF PDFPage::boundsForBox(PDFDisplayBox box) const {
    std::lock_guard guard(m_lock);
    return m_boxes[size_t(box)];
}

void PDFPage::setBoundsForBox(const QRectF& bounds, PDFDisplayBox box) {
    std::lock_guard guard(m_lock);
    m_boxes[size_t(box)] = bounds.normalized();
    // Set even when the bounds are the same as before; while it is set, renderDocument does not
    // use the source's page.
    m_boxesChanged = true;
    ++m_generation;
}

void PDFPage::drawOverContent(PDFCanvas&, PDFDisplayBox) const {}

void PDFPage::drawingChanged() {
    std::lock_guard guard(m_lock);
    ++m_generation;
}

PDFPageOrigin PDFPage::origin() const {
    {
        std::lock_guard guard(m_lock);
        if (m_origin) return *m_origin;
    }
    PDFPageOrigin own;
    own.source = m_content.source;
    own.object = m_content.object;
    own.sourceIndex = m_content.sourceIndex;
    return own;
}

void PDFPage::setImageOf(const PDFPage& original, bool ownText) {
    PDFPageOrigin from = original.origin();
    // Qt applies the left factor first: origin to original, then original to this page, so an
    // image of an image still maps from the first page. The bounds are read before m_lock is
    // taken, since boundsForBox locks it and the mutex is not recursive.
    from.toPage = from.toPage * imageTransform(original.boundsForBox(PDFDisplayBox::MediaBox),
                                               original.rotation(),
                                               boundsForBox(PDFDisplayBox::MediaBox));
    from.image = true;
    from.text = ownText;
    if (m_content.source) {
        showWidgetsOf(*m_content.source, m_content.object, from);
        m_content.source->contentChanged();
    }
    std::lock_guard guard(m_lock);
    m_origin = from;
    ++m_generation;
}

bool PDFPage::formFieldsStayFields() const {
    const PDFPageOrigin from = origin();
    return from.source && from.source->hasFormFields();
}

void PDFPage::setOrigin(const PDFPageOrigin& origin) {
    std::lock_guard guard(m_lock);
    m_origin = origin;
}

// The two locks are held one after the other, never together, so two pages that copy from each
// other on different threads can't deadlock.
void PDFPage::takeStateOf(const PDFPage& other) {
    setRotation(other.rotation());
    std::optional<PDFPageOrigin> origin;
    std::array<QRectF, 5> boxes;
    bool changed;
    {
        std::lock_guard guard(other.m_lock);
        origin = other.m_origin;
        boxes = other.m_boxes;
        changed = other.m_boxesChanged;
    }
    std::lock_guard guard(m_lock);
    m_origin = origin;
    m_boxes = boxes;
    m_boxesChanged = changed;
    ++m_generation;
}

std::shared_ptr<const MuPageText> PDFPage::text() const {
    // A page whose drawing is part of its content reads its text from that drawing, made
    // again when the drawing changed; other pages read theirs from the source, once.
    const bool drawn = drawingIsContent();
    unsigned generation;
    {
        std::lock_guard guard(m_lock);
        // Noted before the reading, which runs unlocked: if a drawn page changes meanwhile, the
        // stored text carries an older number and the next call reads it again.
        generation = m_generation;
        if (m_text && m_textDrawn == drawn && (!drawn || m_textGeneration == generation))
            return m_text;
    }
    auto read = std::make_shared<MuPageText>();
    if (drawn) {
        int index = 0;
        if (auto doc = renderDocument(&index, true)) *read = doc->text(index);
    } else if (m_content.source) {
        if (auto doc = m_content.source->muDocument()) *read = doc->text(m_content.sourceIndex);
    }
    std::lock_guard guard(m_lock);
    m_text = read;
    m_textDrawn = drawn;
    m_textGeneration = generation;
    return read;
}

QString PDFPage::string() const {
    std::shared_ptr<const MuPageText> t = text();
    return t->string.isEmpty() ? QString() : t->string;
}

QRectF PDFPage::characterBoundsAtIndex(qsizetype index) const {
    std::shared_ptr<const MuPageText> t = text();
    if (index < 0 || size_t(index) >= t->bounds.size()) return {};
    return t->bounds[size_t(index)];
}

std::vector<MuLink> PDFPage::links() const {
    const PDFPageOrigin from = origin();
    if (!from.source) return {};
    auto doc = from.source->muDocument();
    std::vector<MuLink> links = doc ? doc->links(from.sourceIndex) : std::vector<MuLink>();
    if (from.image)
        for (MuLink& link : links) link.bounds = from.toPage.mapRect(link.bounds);
    return links;
}

// The page renders from its source while it looks as it does there; otherwise from its own
// one-page PDF, made again only when its drawing changed.
std::shared_ptr<MuDocument> PDFPage::renderDocument(int* index, bool asWritten) const {
    const int rotation = m_rotation.load();
    // No lock of the page is held while a source or the writer is used: the writer takes
    // the sources' locks first and then reads pages.
    const bool drawsOver = drawsOverContent();
    unsigned generation;
    bool asInSource;
    {
        std::lock_guard guard(m_lock);
        generation = m_generation;
        asInSource = !asWritten && !m_boxesChanged && rotation == m_content.rotation &&
                     !drawsOver && m_content.source;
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

QImage PDFPage::render(double dpi, bool antialias, bool formFields) const {
    int index = 0;
    auto doc = renderDocument(&index);
    return doc ? doc->render(index, dpi, antialias, formFields) : QImage();
}

QImage PDFPage::renderToFit(QSize size) const {
    int index = 0;
    auto doc = renderDocument(&index);
    return doc ? doc->renderToFit(index, size) : QImage();
}

PDFRendering PDFPage::render(const PDFRenderOptions& options) const {
    // Checked first because renderDocument may have to write and parse a whole PDF before the
    // rasteriser could notice the flag.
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
    // A 612 x 792 box at 90 or 270 degrees shows as 792 x 612.
    return rotation() % 180 == 0 ? size : size.transposed();
}

std::optional<PDFPageCost> PDFPage::keepCost() const {
    if (!m_content.source) return std::nullopt;
    return m_content.source->keepCost(m_content.sourceIndex);
}

QByteArray PDFPage::dataRepresentation() const {
    // The writer takes shared pointers. A page not held by one, as during construction, has none
    // to give and yields empty data.
    std::shared_ptr<const PDFPage> self = weak_from_this().lock();
    if (!self) return {};
    return writePDF({self}, {});
}

}  // namespace Platform
