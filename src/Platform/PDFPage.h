#pragma once

#include "Platform/MuDocument.h"
#include "Platform/PDFKeepCost.h"
#include "Platform/PDFPageContent.h"
#include "Platform/PDFPageOrigin.h"
#include "Platform/PDFRendering.h"

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace Platform {

class PDFCanvas;

// A page of a PDF document. It stays the same object while it moves between documents, and
// edits elsewhere never change it: it refers to its page object in its source, and carries
// its own rotation and boxes. Pages are shared (std::shared_ptr); their identity is the
// object's address.
class PDFPage : public std::enable_shared_from_this<PDFPage> {
public:
    explicit PDFPage(PDFPageContent content);
    virtual ~PDFPage();
    PDFPage(const PDFPage&) = delete;
    PDFPage& operator=(const PDFPage&) = delete;

    // Degrees, a multiple of 90 in 0..270: other values are turned into that range.
    int rotation() const { return m_rotation.load(); }
    void setRotation(int degrees);

    QRectF boundsForBox(PDFDisplayBox box) const;
    void setBoundsForBox(const QRectF& bounds, PDFDisplayBox box);

    // The page's text (null when it has none) and the rectangle of the UTF-16 unit at
    // `index` in page space (null when out of range or a line end). Read from the page's own
    // content once, then kept.
    QString string() const;
    QRectF characterBoundsAtIndex(qsizetype index) const;
    // The link annotations of the page (of its origin, moved onto it, for an image of a page).
    std::vector<MuLink> links() const;

    // The media box at `dpi` with the page's rotation, on white (see MuDocument::render);
    // and the media box fitted into `size`. Both render the page as it draws itself; without
    // `formFields` the widgets of its form fields are left out.
    QImage render(double dpi, bool antialias = true, bool formFields = true) const;
    QImage renderToFit(QSize size) const;
    // A box of the page as a viewer shows it: turned by the rotation, at `options.scale`
    // pixels per point, the whole box or a part of it (see PDFRenderOptions). Safe on any
    // thread; a rendering can be stopped from another one.
    PDFRendering render(const PDFRenderOptions& options) const;
    // The size in points of `box` as shown: width and height swapped for quarter turns.
    QSizeF displaySize(PDFDisplayBox box = PDFDisplayBox::CropBox) const;

    // The page as a one-page PDF, as it draws itself; empty on failure.
    QByteArray dataRepresentation() const;
    // What keeping the page's content costs in a document written with the other pages of its
    // source: its own objects and its share of those it uses with them (PDFSource::keepCost).
    // None when the source can't tell.
    std::optional<PDFPageCost> keepCost() const;

    // Whether the page draws anything over its content, and the drawing itself, in page space
    // of `box`. Called every time the page is written or rendered.
    virtual bool drawsOverContent() const { return false; }
    // Whether that drawing counts as the page's content: its text is then read from the page
    // as it draws itself, not from its source.
    virtual bool drawingIsContent() const { return false; }
    virtual void drawOverContent(PDFCanvas& canvas, PDFDisplayBox box) const;

    const PDFPageContent& content() const { return m_content; }

    // The page of a source this page stands for: its own page object unless it shows an
    // image of another page.
    PDFPageOrigin origin() const;
    // This page shows `original` as original.render() draws it, over its whole media box: it
    // takes the origin of `original`, and shows the widgets of its form fields (which that
    // rendering leaves out, see formFieldsStayFields) as widgets of its own. With `ownText`,
    // the page also carries the original's text, invisibly, where the image shows it (the
    // writer copies it from the original's content with its fonts). Called before the page is
    // first drawn.
    void setImageOf(const PDFPage& original, bool ownText = false);
    // Whether the widgets of this page are fields of its document's form, which a page showing
    // an image of it keeps as fields (the image is then rendered without them).
    bool formFieldsStayFields() const;

protected:
    // What the page draws changed: drawings made before are dropped.
    void drawingChanged();
    // A copy of `other` (a page over the same content) takes its rotation, boxes and origin.
    void takeStateOf(const PDFPage& other);
    // A copy of a page made otherwise stands for what that page stood for.
    void setOrigin(const PDFPageOrigin& origin);

private:
    std::shared_ptr<MuDocument> renderDocument(int* index, bool asWritten = false) const;
    std::shared_ptr<const MuPageText> text() const;

    const PDFPageContent m_content;
    std::atomic<int> m_rotation;
    mutable std::mutex m_lock;  // guards the fields below
    std::array<QRectF, 5> m_boxes;
    bool m_boxesChanged = false;
    unsigned m_generation = 0;
    mutable unsigned m_ownGeneration = ~0u;
    mutable int m_ownRotation = -1;
    mutable std::shared_ptr<MuDocument> m_own;
    std::optional<PDFPageOrigin> m_origin;
    // The text as last read: from the source, or (for a page that draws over its content)
    // from the page as it drew itself at m_textGeneration.
    mutable std::shared_ptr<const MuPageText> m_text;
    mutable bool m_textDrawn = false;
    mutable unsigned m_textGeneration = ~0u;
};

}  // namespace Platform
