#include "Platform/MuDocument.h"

#include "Platform/BidiOrder.h"
#include "Platform/MuContext.h"
#include "Platform/MuDeadline.h"

#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

namespace Platform {
namespace {

// Every fz_try stays in these plain functions: no object with a destructor lives across one.

int countPages(fz_context* ctx, fz_document* doc) {
    volatile int count = 0;
    fz_try(ctx) { count = fz_count_pages(ctx, doc); }
    fz_catch(ctx) { count = 0; }
    return count;
}

// The page's transform from PDF space into MuPDF's page space (which starts at the crop box)
// and its media box in MuPDF's page space.
void pageGeometry(fz_context* ctx, fz_page* page, fz_matrix* ctm, fz_rect* media) {
    *ctm = fz_identity;
    *media = fz_bound_page(ctx, page);
    pdf_page* pdfPage = pdf_page_from_fz_page(ctx, page);
    if (!pdfPage) return;
    fz_rect crop;
    pdf_page_transform(ctx, pdfPage, &crop, ctm);
    fz_rect box = pdf_to_rect(ctx, pdf_dict_get_inheritable(ctx, pdfPage->obj, PDF_NAME(MediaBox)));
    if (!fz_is_empty_rect(box)) *media = fz_transform_rect(box, *ctm);
}

// The media box of a loaded page in MuPDF's page space; false when it cannot be read.
bool mediaBox(fz_context* ctx, fz_page* page, fz_rect* media) {
    fz_try(ctx) {
        fz_matrix ctm;
        pageGeometry(ctx, page, &ctm, media);
    }
    fz_catch(ctx) {
        std::printf("Cannot read the boxes of a page: %s\n", fz_caught_message(ctx));
        return false;
    }
    return true;
}

// `box` (PDF space) in MuPDF's page space, that is turned and moved as the page shows it;
// false when the page's geometry cannot be read.
bool boxInPageSpace(fz_context* ctx, fz_page* page, fz_rect box, fz_rect* out) {
    fz_try(ctx) {
        fz_matrix ctm;
        fz_rect media;
        pageGeometry(ctx, page, &ctm, &media);
        *out = fz_transform_rect(box, ctm);
    }
    fz_catch(ctx) {
        std::printf("Cannot read the boxes of a page: %s\n", fz_caught_message(ctx));
        return false;
    }
    return true;
}

// Draws a page with `ctm` into w x h pixels of `samples` (`stride` apart, already white), which
// stay the caller's: R, G, B bytes, or with `bgra` B, G, R, A bytes (Qt's RGB32). Three bytes
// without alpha is what mutool draws: MuPDF paints images and glyphs faster without an alpha
// channel, and converts no image from RGB to another order. False when nothing could be drawn.
bool drawPage(fz_context* ctx, fz_page* page, fz_matrix ctm, int w, int h, int stride,
              unsigned char* samples, int bgra, int antialias, int widgets, fz_cookie* cookie) {
    fz_pixmap* volatile pix = nullptr;
    fz_device* volatile dev = nullptr;
    volatile int drawn = 0;
    // The level belongs to this thread's context; it is put back whatever happens.
    const int level = fz_aa_level(ctx);
    fz_var(pix);
    fz_var(dev);
    if (!antialias) fz_set_aa_level(ctx, 0);
    fz_try(ctx) {
        pix = bgra ? fz_new_pixmap_with_data(ctx, fz_device_bgr(ctx), w, h, nullptr, 1, stride, samples)
                   : fz_new_pixmap_with_data(ctx, fz_device_rgb(ctx), w, h, nullptr, 0, stride, samples);
        drawn = 1;  // a partly drawn page is still shown: MuPDF stops at the broken operator
        dev = fz_new_draw_device(ctx, fz_identity, pix);
        if (widgets) {
            fz_run_page(ctx, page, dev, ctm, cookie);
        } else {
            fz_run_page_contents(ctx, page, dev, ctm, cookie);
            fz_run_page_annots(ctx, page, dev, ctm, cookie);
        }
        fz_close_device(ctx, dev);
    }
    fz_always(ctx) {
        fz_drop_device(ctx, dev);
        fz_drop_pixmap(ctx, pix);
        fz_set_aa_level(ctx, level);
    }
    fz_catch(ctx) { std::printf("Cannot render page: %s\n", fz_caught_message(ctx)); }
    return drawn;
}

// Rows of R, G, B bytes that MuPDF draws into, white, kept per thread: a bitmap is drawn
// there and then copied out as Qt's RGB32, so that the memory drawn into is warm and not
// allocated again for each page. Very large ones are given back after use.
class DrawingRows {
public:
    DrawingRows(int w, int h) : m_w(w), m_h(h), m_stride((size_t(w) * 3 + 3) / 4 * 4) {
        std::vector<unsigned char>& rows = buffer();
        const size_t bytes = m_stride * size_t(h);
        try {
            if (rows.size() < bytes) rows.resize(bytes);
        } catch (const std::bad_alloc&) {
            std::printf("Cannot render: no memory for %d x %d pixels\n", w, h);
            return;
        }
        std::memset(rows.data(), 255, bytes);
        m_ok = true;
    }
    bool ok() const { return m_ok; }
    ~DrawingRows() {
        std::vector<unsigned char>& rows = buffer();
        if (rows.size() > kKeptBytes) std::vector<unsigned char>().swap(rows);
    }
    unsigned char* pixel(int x, int y) { return buffer().data() + size_t(y) * m_stride + size_t(x) * 3; }
    int stride() const { return int(m_stride); }
    QImage toImage() {
        return QImage(buffer().data(), m_w, m_h, qsizetype(m_stride), QImage::Format_RGB888)
            .convertToFormat(QImage::Format_RGB32);
    }

private:
    static constexpr size_t kKeptBytes = size_t(12) << 20;  // a letter page at 200 dpi
    static std::vector<unsigned char>& buffer() {
        thread_local std::vector<unsigned char> rows;
        return rows;
    }
    int m_w;
    int m_h;
    size_t m_stride;
    bool m_ok = false;
};

// A page drawn with `ctm` into a white bitmap of `canvas` pixels, in its `drawn` part at
// `at`; null when nothing could be drawn. Bitmaps up to kRowsPixels are drawn as three bytes
// a pixel and then copied out; larger ones straight into the image, to need memory once.
QImage drawBitmap(fz_context* ctx, fz_page* page, fz_matrix ctm, QSize canvas, QPoint at,
                  QSize drawn, int antialias, int widgets, fz_cookie* cookie) {
    constexpr double kRowsPixels = 16.0 * 1024 * 1024;
    if (double(canvas.width()) * canvas.height() <= kRowsPixels) {
        DrawingRows rows(canvas.width(), canvas.height());
        if (!rows.ok()) return {};
        if (!drawPage(ctx, page, ctm, drawn.width(), drawn.height(), rows.stride(),
                      rows.pixel(at.x(), at.y()), 0, antialias, widgets, cookie))
            return {};
        return rows.toImage();
    }
    QImage image(canvas, QImage::Format_RGB32);
    if (image.isNull()) return {};
    image.fill(Qt::white);
    unsigned char* origin = image.scanLine(at.y()) + size_t(at.x()) * 4;
    if (!drawPage(ctx, page, ctm, drawn.width(), drawn.height(), int(image.bytesPerLine()), origin,
                  1, antialias, widgets, cookie))
        return {};
    return image;
}

QRectF toPageSpace(fz_rect r, fz_matrix inverse) {
    fz_rect p = fz_transform_rect(r, inverse);
    return QRectF(p.x0, p.y0, p.x1 - p.x0, p.y1 - p.y0);
}

void appendCodePoint(MuPageText* text, int c, const QRectF& rect) {
    const char32_t cp = c > 0 && c <= 0x10FFFF ? char32_t(c) : U'\uFFFD';
    const QString unit = QString::fromUcs4(&cp, 1);
    text->string += unit;
    for (qsizetype i = 0; i < unit.size(); ++i) text->bounds.push_back(rect);
}

// A line's characters in reading order: MuPDF gives them in the order of their glyphs.
void appendLine(MuPageText* text, fz_stext_line* line, fz_matrix inverse) {
    std::u32string chars;
    std::vector<QRectF> rects;
    for (fz_stext_char* ch = line->first_char; ch; ch = ch->next) {
        chars.push_back(ch->c > 0 && ch->c <= 0x10FFFF ? char32_t(ch->c) : U'\uFFFD');
        rects.push_back(toPageSpace(fz_rect_from_quad(ch->quad), inverse));
    }
    for (size_t i : bidiPermutation(chars)) appendCodePoint(text, int(chars[i]), rects[i]);
}

// Walks the structured text; the caller holds the document.
int extractText(fz_context* ctx, fz_document* doc, int index, MuPageText* out,
                fz_cookie* cookie) {
    fz_page* volatile page = nullptr;
    fz_stext_page* volatile stext = nullptr;
    fz_device* volatile dev = nullptr;
    volatile int ok = 1;
    fz_var(page);
    fz_var(stext);
    fz_var(dev);
    fz_try(ctx) {
        page = fz_load_page(ctx, doc, index);
        fz_matrix ctm;
        fz_rect media;
        pageGeometry(ctx, page, &ctm, &media);
        const fz_matrix inverse = fz_invert_matrix(ctm);
        fz_stext_options options;
        std::memset(&options, 0, sizeof options);
        stext = fz_new_stext_page(ctx, fz_bound_page(ctx, page));
        dev = fz_new_stext_device(ctx, stext, &options);
        fz_run_page(ctx, page, dev, fz_identity, cookie);
        fz_close_device(ctx, dev);
        for (fz_stext_block* block = stext->first_block; block; block = block->next) {
            if (block->type != FZ_STEXT_BLOCK_TEXT) continue;
            for (fz_stext_line* line = block->u.t.first_line; line; line = line->next) {
                appendLine(out, line, inverse);
                appendCodePoint(out, '\n', QRectF());
            }
        }
    }
    fz_always(ctx) {
        fz_drop_device(ctx, dev);
        fz_drop_stext_page(ctx, stext);
        fz_drop_page(ctx, page);
    }
    fz_catch(ctx) {
        std::printf("Cannot read the text of page %d: %s\n", index, fz_caught_message(ctx));
        ok = 0;
    }
    return ok;
}

struct RawLink {
    fz_rect rect;
    char uri[2048];
    int external;
    int page;
};

// Reads up to `max` links of a page into `out`; answers how many.
int extractLinks(fz_context* ctx, fz_document* doc, int index, RawLink* out, int max) {
    fz_page* volatile page = nullptr;
    fz_link* volatile links = nullptr;
    volatile int count = 0;
    fz_var(page);
    fz_var(links);
    fz_try(ctx) {
        page = fz_load_page(ctx, doc, index);
        fz_matrix ctm;
        fz_rect media;
        pageGeometry(ctx, page, &ctm, &media);
        const fz_matrix inverse = fz_invert_matrix(ctm);
        links = fz_load_links(ctx, page);
        for (fz_link* link = links; link && count < max; link = link->next) {
            RawLink& raw = out[count];
            raw.rect = fz_transform_rect(link->rect, inverse);
            raw.uri[0] = 0;
            raw.page = -1;
            raw.external = link->uri && fz_is_external_link(ctx, link->uri);
            if (link->uri && raw.external) {
                std::snprintf(raw.uri, sizeof raw.uri, "%s", link->uri);
            } else if (link->uri) {
                fz_location loc = fz_resolve_link(ctx, doc, link->uri, nullptr, nullptr);
                raw.page = fz_page_number_from_location(ctx, doc, loc);
            }
            count = count + 1;
        }
    }
    fz_always(ctx) {
        fz_drop_link(ctx, links);
        fz_drop_page(ctx, page);
    }
    fz_catch(ctx) {
        std::printf("Cannot read the links of page %d: %s\n", index, fz_caught_message(ctx));
    }
    return count;
}

}  // namespace

MuDocument::MuDocument(QByteArray data, int pageCount)
    : m_data(std::move(data)), m_alive(std::make_shared<int>(0)), m_pageCount(pageCount) {
    static std::atomic<std::uint64_t> serials{0};
    m_serial = ++serials;
}

std::shared_ptr<MuDocument> MuDocument::open(const QByteArray& data) {
    fz_context* ctx = muContext();
    if (!ctx || data.isEmpty()) return nullptr;
    std::shared_ptr<MuDocument> document(new MuDocument(data, 0));
    fz_document* doc = document->document();
    if (!doc) return nullptr;
    document->m_pageCount = countPages(ctx, doc);
    return document;
}

MuDocument::~MuDocument() = default;

fz_document* MuDocument::document() const { return muThreadDocument(m_serial, m_alive, m_data); }

int MuDocument::pageCount() const { return m_pageCount; }

QImage MuDocument::render(int pageIndex, double dpi, bool antialias, bool widgets) const {
    if (dpi <= 0) return {};
    return renderScaled(pageIndex, dpi / 72.0, dpi / 72.0, QSize(), antialias, widgets);
}

QImage MuDocument::renderToFit(int pageIndex, QSize size) const {
    if (size.width() <= 0 || size.height() <= 0) return {};
    return renderScaled(pageIndex, 0, 0, size, true, true);
}

// With `fit` valid the scale is chosen to fit the media box into it; otherwise sx, sy apply.
QImage MuDocument::renderScaled(int pageIndex, double sx, double sy, QSize fit,
                                bool antialias, bool widgets) const {
    fz_context* ctx = muContext();
    if (!ctx || pageIndex < 0) return {};
    fz_rect media;
    fz_page* page = nullptr;
    if (fz_document* doc = document()) page = muThreadPage(doc, pageIndex);
    if (!page) return {};
    if (!mediaBox(ctx, page, &media)) {
        fz_drop_page(ctx, page);
        return {};
    }
    fz_cookie cookie;
    std::memset(&cookie, 0, sizeof cookie);
    MuDeadline deadline(&cookie.abort);
    const double mw = double(media.x1) - media.x0;
    const double mh = double(media.y1) - media.y0;
    QImage image;
    if (mw > 0 && mh > 0) {
        if (fit.isValid()) sx = sy = std::min(fit.width() / mw, fit.height() / mh);
        const double pw = std::floor(mw * sx + (fit.isValid() ? 0.5 : 1e-6));
        const double ph = std::floor(mh * sy + (fit.isValid() ? 0.5 : 1e-6));
        // Bitmaps beyond 2^31 bytes are refused rather than attempted.
        if (pw >= 1 && ph >= 1 && pw * ph * 4 < 2147483647.0) {
            const fz_matrix ctm = fz_concat(fz_translate(-media.x0, -media.y0), fz_scale(sx, sy));
            const QSize canvas = fit.isValid() ? fit : QSize(int(pw), int(ph));
            const int w = std::min(int(pw), canvas.width());
            const int h = std::min(int(ph), canvas.height());
            image = drawBitmap(ctx, page, ctm, canvas,
                               QPoint((canvas.width() - w) / 2, (canvas.height() - h) / 2),
                               QSize(w, h), antialias, widgets, &cookie);
        } else {
            std::printf("Cannot render page %d: bitmap of %.0f x %.0f pixels\n", pageIndex, pw, ph);
        }
    }
    fz_drop_page(ctx, page);
    if (deadline.expired())
        std::printf("Page %d took longer than %g s: drawn as far as it got\n", pageIndex,
                    MuDeadline::kPageSeconds);
    return image;
}

PDFRendering MuDocument::renderRegion(int pageIndex, const QRectF& box, double scale,
                                      const QRect& clip, bool antialias,
                                      PDFRenderCancel* cancel) const {
    PDFRendering result;
    fz_context* ctx = muContext();
    if (!ctx || pageIndex < 0 || !(scale > 0) || box.isEmpty()) return result;
    if (cancel && cancel->isCancelled()) {
        result.outcome = PDFRenderOutcome::Cancelled;
        return result;
    }
    fz_page* page = nullptr;
    if (fz_document* doc = document()) page = muThreadPage(doc, pageIndex);
    if (!page) return result;
    const fz_rect pdfBox = {float(box.left()), float(box.top()), float(box.right()),
                            float(box.bottom())};
    fz_rect shown;
    if (!boxInPageSpace(ctx, page, pdfBox, &shown)) {
        fz_drop_page(ctx, page);
        return result;
    }
    const QSize whole = renderedPixelSize(
        QSizeF(double(shown.x1) - shown.x0, double(shown.y1) - shown.y0), scale);
    const QRect part = clip.isNull() ? QRect(QPoint(0, 0), whole)
                                     : clip.intersected(QRect(QPoint(0, 0), whole));
    // Bitmaps beyond 2^31 bytes are refused rather than attempted.
    if (part.isEmpty() || double(part.width()) * part.height() * 4 >= 2147483647.0) {
        std::printf("Cannot render page %d: bitmap of %d x %d pixels\n", pageIndex, part.width(),
                    part.height());
        fz_drop_page(ctx, page);
        return result;
    }
    fz_cookie cookie;
    std::memset(&cookie, 0, sizeof cookie);
    if (cancel) cancel->attach(&cookie.abort);
    bool expired;
    QImage image;
    {
        MuDeadline deadline(&cookie.abort);
        const fz_matrix ctm =
            fz_concat(fz_concat(fz_translate(-shown.x0, -shown.y0), fz_scale(scale, scale)),
                      fz_translate(-part.x(), -part.y()));
        image = drawBitmap(ctx, page, ctm, part.size(), QPoint(0, 0), part.size(), antialias,
                           true, &cookie);
        expired = deadline.expired();
    }
    if (cancel) cancel->detach();
    fz_drop_page(ctx, page);
    if (cancel && cancel->isCancelled()) {
        result.outcome = PDFRenderOutcome::Cancelled;
    } else if (image.isNull()) {
        result.outcome = PDFRenderOutcome::Failed;
    } else if (expired) {
        std::printf("Page %d took longer than %g s: drawn as far as it got\n", pageIndex,
                    MuDeadline::kPageSeconds);
        result.outcome = PDFRenderOutcome::Expired;
        result.image = std::move(image);
    } else {
        result.outcome = PDFRenderOutcome::Drawn;
        result.image = std::move(image);
    }
    return result;
}

MuPageText MuDocument::text(int pageIndex) const {
    MuPageText text;
    fz_context* ctx = muContext();
    if (!ctx || pageIndex < 0) return text;
    fz_document* doc = document();
    fz_cookie cookie;
    std::memset(&cookie, 0, sizeof cookie);
    MuDeadline deadline(&cookie.abort);
    if (!doc || !extractText(ctx, doc, pageIndex, &text, &cookie)) return {};
    return text;
}

std::vector<MuLink> MuDocument::links(int pageIndex) const {
    std::vector<MuLink> result;
    fz_context* ctx = muContext();
    if (!ctx || pageIndex < 0) return result;
    constexpr int kMax = 512;
    std::vector<RawLink> raw(kMax);
    int count = 0;
    if (fz_document* doc = document()) count = extractLinks(ctx, doc, pageIndex, raw.data(), kMax);
    for (int i = 0; i < count; ++i) {
        const fz_rect& r = raw[size_t(i)].rect;
        result.push_back({QRectF(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0),
                          QString::fromUtf8(raw[size_t(i)].uri), raw[size_t(i)].page});
    }
    return result;
}

}  // namespace Platform
