#pragma once

#include "Platform/PDFRendering.h"

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

struct fz_document;

namespace Platform {

// The text of a page as MuPDF reads it: one rectangle per UTF-16 unit of `string`, in page
// space (PDF user space, y upwards, rotation not applied). Line ends carry a null rectangle.
struct MuPageText {
    QString string;
    std::vector<QRectF> bounds;
};

// A link annotation of a page: its rectangle in page space, and either a URL or the index of
// the page it leads to in the same document (-1 when none).
struct MuLink {
    QRectF bounds;
    QString url;
    int pageIndex = -1;
};

// A PDF opened by MuPDF from bytes, for rendering and text. A MuPDF document belongs to one
// thread's context, so each thread that uses the object opens its own MuPDF document over the
// same bytes, once, and keeps it (see muThreadDocument): pages of one document render in
// parallel on as many threads, sharing no lock.
class MuDocument {
public:
    // No document when MuPDF cannot open the data.
    static std::shared_ptr<MuDocument> open(const QByteArray& data);
    ~MuDocument();

    MuDocument(const MuDocument&) = delete;
    MuDocument& operator=(const MuDocument&) = delete;

    int pageCount() const;

    // The page's media box drawn on white at `dpi` as RGB, with the page's own rotation
    // applied: trunc(width × dpi / 72) × trunc(height × dpi / 72) pixels (width and height
    // swapped for quarter turns). A null image when the page cannot be rendered. Without
    // `antialias`, edges of text and shapes are drawn hard; without `widgets`, the widgets of
    // form fields are left out (other annotations are drawn).
    QImage render(int pageIndex, double dpi, bool antialias = true, bool widgets = true) const;
    // The media box scaled to fit `size`, centred on a white image of exactly `size` pixels.
    QImage renderToFit(int pageIndex, QSize size) const;
    // The rectangle `box` of the page (PDF space, as the page's boxes are given) turned by the
    // page's own rotation and drawn on white at `scale` pixels per point. The whole bitmap is
    // renderedPixelSize() of the turned box; `clip` (null for all) picks the part drawn. The
    // page is parsed once per thread and kept, so parts and scales of it come at drawing cost.
    PDFRendering renderRegion(int pageIndex, const QRectF& box, double scale, const QRect& clip,
                              bool antialias, PDFRenderCancel* cancel) const;

    MuPageText text(int pageIndex) const;
    std::vector<MuLink> links(int pageIndex) const;

private:
    explicit MuDocument(QByteArray data, int pageCount);
    QImage renderScaled(int pageIndex, double sx, double sy, QSize fit, bool antialias,
                        bool widgets) const;
    fz_document* document() const;

    QByteArray m_data;
    std::uint64_t m_serial;
    std::shared_ptr<const int> m_alive;  // the threads' documents are closed once this goes
    int m_pageCount;
};

}  // namespace Platform
