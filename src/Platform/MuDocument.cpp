#include "Platform/MuDocument.h"

#include "Platform/MuContext.h"

#include <mupdf/fitz.h>

#include <cstdio>
#include <cstring>

namespace Platform {
namespace {

// Every fz_try stays in these plain functions: no object with a destructor lives across one.

fz_document* openDocument(fz_context* ctx, const unsigned char* bytes, size_t size) {
    fz_stream* volatile stream = nullptr;
    fz_document* volatile doc = nullptr;
    fz_var(stream);
    fz_var(doc);
    fz_try(ctx) {
        stream = fz_open_memory(ctx, bytes, size);
        doc = fz_open_document_with_stream(ctx, "application/pdf", stream);
        if (fz_count_pages(ctx, doc) < 0) fz_throw(ctx, FZ_ERROR_GENERIC, "no pages");
    }
    fz_always(ctx) { fz_drop_stream(ctx, stream); }
    fz_catch(ctx) {
        fz_drop_document(ctx, doc);
        std::printf("Cannot open PDF for rendering: %s\n", fz_caught_message(ctx));
        return nullptr;
    }
    return doc;
}

int countPages(fz_context* ctx, fz_document* doc) {
    volatile int count = 0;
    fz_try(ctx) { count = fz_count_pages(ctx, doc); }
    fz_catch(ctx) { count = 0; }
    return count;
}

fz_pixmap* renderPixmap(fz_context* ctx, fz_document* doc, int index, float dpi) {
    fz_page* volatile page = nullptr;
    fz_pixmap* volatile pix = nullptr;
    fz_var(page);
    fz_var(pix);
    fz_try(ctx) {
        page = fz_load_page(ctx, doc, index);
        fz_matrix ctm = fz_scale(dpi / 72.0f, dpi / 72.0f);
        pix = fz_new_pixmap_from_page(ctx, page, ctm, fz_device_rgb(ctx), 0);
    }
    fz_always(ctx) { fz_drop_page(ctx, page); }
    fz_catch(ctx) {
        std::printf("Cannot render page %d: %s\n", index, fz_caught_message(ctx));
        return nullptr;
    }
    return pix;
}

}  // namespace

MuDocument::MuDocument(QByteArray data, fz_document* doc) : m_data(std::move(data)), m_doc(doc) {}

std::shared_ptr<MuDocument> MuDocument::open(const QByteArray& data) {
    fz_context* ctx = muContext();
    if (!ctx || data.isEmpty()) return nullptr;
    // The stream reads these bytes in place; the object keeps them.
    QByteArray kept = data;
    kept.detach();
    fz_document* doc = openDocument(
        ctx, reinterpret_cast<const unsigned char*>(kept.constData()), size_t(kept.size()));
    if (!doc) return nullptr;
    return std::shared_ptr<MuDocument>(new MuDocument(std::move(kept), doc));
}

MuDocument::~MuDocument() {
    if (fz_context* ctx = muContext()) fz_drop_document(ctx, m_doc);
}

int MuDocument::pageCount() const {
    std::lock_guard guard(m_lock);
    fz_context* ctx = muContext();
    return ctx ? countPages(ctx, m_doc) : 0;
}

QImage MuDocument::render(int pageIndex, double dpi) const {
    fz_context* ctx = muContext();
    if (!ctx || dpi <= 0) return {};
    fz_pixmap* pix = nullptr;
    {
        std::lock_guard guard(m_lock);
        pix = renderPixmap(ctx, m_doc, pageIndex, float(dpi));
    }
    if (!pix) return {};
    const int w = fz_pixmap_width(ctx, pix);
    const int h = fz_pixmap_height(ctx, pix);
    const int stride = fz_pixmap_stride(ctx, pix);
    QImage image(w, h, QImage::Format_RGB888);
    if (!image.isNull()) {
        const unsigned char* samples = fz_pixmap_samples(ctx, pix);
        for (int y = 0; y < h; ++y)
            std::memcpy(image.scanLine(y), samples + size_t(y) * stride, size_t(w) * 3);
    }
    fz_drop_pixmap(ctx, pix);
    return image;
}

}  // namespace Platform
