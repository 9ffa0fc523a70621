/*
 * Gives each thread its own MuPDF context with a small cache of open documents and loaded pages.
 * Callers get a document from muThreadDocument() and pass it to muThreadPage() on the same thread;
 * both go through threadState(), which makes the context on first use. Both lists run from least
 * to most recently used, so a hit moves its entry to the back and a full list loses its front. The
 * document pointer is borrowed from the cache, while a page comes with a reference of the caller's
 * own.
 */
#include "Platform/MuContext.h"

#include <mupdf/fitz.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace Platform {
namespace {

// This is 64 MiB for each context, so eight threads may cache up to 512 MiB in all.
constexpr size_t kStoreBytes = size_t(64) << 20;  // a cache, per thread
constexpr size_t kDocumentsPerThread = 24;
constexpr size_t kPagesPerDocument = 8;

fz_context* newContext() {
    fz_context* ctx = fz_new_context(nullptr, nullptr, kStoreBytes);
    if (!ctx) {
        std::fprintf(stderr, "MuPDF: cannot create a context\n");
        return nullptr;
    }
    // A failure here is only printed; the context is still returned.
    fz_try(ctx) { fz_register_document_handlers(ctx); }
    fz_catch(ctx) { std::fprintf(stderr, "MuPDF: %s\n", fz_caught_message(ctx)); }
    // Warnings of damaged files go to standard output, one line each, as the engine's do.
    fz_set_warning_callback(
        ctx, [](void*, const char* message) { std::printf("MuPDF warning: %s\n", message); },
        nullptr);
    fz_set_error_callback(
        ctx, [](void*, const char* message) { std::printf("MuPDF error: %s\n", message); },
        nullptr);
    return ctx;
}

fz_document* openDocument(fz_context* ctx, const unsigned char* bytes, size_t size) {
    // A throw inside fz_try is a longjmp, so what is assigned there and read afterwards is
    // volatile and named to fz_var; otherwise its value could be lost.
    fz_stream* volatile stream = nullptr;
    fz_document* volatile doc = nullptr;
    fz_var(stream);
    fz_var(doc);
    fz_try(ctx) {
        stream = fz_open_memory(ctx, bytes, size);
        doc = fz_open_document_with_stream(ctx, "application/pdf", stream);
        // Counting inside the try makes data whose pages cannot be counted fail here, before it is
        // cached.
        if (fz_count_pages(ctx, doc) < 0) fz_throw(ctx, FZ_ERROR_GENERIC, "no pages");
    }
    // The document holds its own reference to the stream, so this one is dropped on success too.
    fz_always(ctx) { fz_drop_stream(ctx, stream); }
    fz_catch(ctx) {
        fz_drop_document(ctx, doc);
        std::printf("Cannot open PDF for rendering: %s\n", fz_caught_message(ctx));
        return nullptr;
    }
    return doc;
}

struct CachedPage {
    int index;
    fz_page* page;
};

struct CachedDocument {
    std::uint64_t serial;
    // Weak, so that the cache does not keep the owner alive.
    std::weak_ptr<const void> alive;
    QByteArray data;  // MuPDF reads these bytes in place while the document is open
    fz_document* doc;
    std::vector<CachedPage> pages;  // most recently used last
};

// Pages go before their document.
void dropDocument(fz_context* ctx, CachedDocument& cached) {
    for (CachedPage& page : cached.pages) fz_drop_page(ctx, page.page);
    cached.pages.clear();
    fz_drop_document(ctx, cached.doc);
}

fz_page* loadPage(fz_context* ctx, fz_document* doc, int index) {
    fz_page* volatile page = nullptr;
    fz_try(ctx) { page = fz_load_page(ctx, doc, index); }
    fz_catch(ctx) {
        std::printf("Cannot load page %d: %s\n", index, fz_caught_message(ctx));
        return nullptr;
    }
    return page;
}

// The context and the documents of one thread; the documents are closed before the context.
struct ThreadState {
    fz_context* ctx = nullptr;
    std::vector<CachedDocument> documents;  // most recently used last

    ~ThreadState() {
        if (!ctx) return;
        for (CachedDocument& cached : documents) dropDocument(ctx, cached);
        documents.clear();
        fz_drop_context(ctx);
    }
};

ThreadState& threadState() {
    thread_local ThreadState state;
    // After a failed attempt ctx is still null, so the next call tries again.
    if (!state.ctx) state.ctx = newContext();
    return state;
}

}  // namespace

fz_context* muContext() { return threadState().ctx; }

fz_document* muThreadDocument(std::uint64_t serial, const std::weak_ptr<const void>& alive,
                              const QByteArray& data) {
    ThreadState& state = threadState();
    if (!state.ctx || data.isEmpty()) return nullptr;
    std::vector<CachedDocument>& documents = state.documents;
    // Documents whose owner is gone are closed first.
    for (size_t i = 0; i < documents.size();) {
        if (documents[i].alive.expired()) {
            dropDocument(state.ctx, documents[i]);
            documents.erase(documents.begin() + long(i));
        } else {
            ++i;
        }
    }
    for (size_t i = 0; i < documents.size(); ++i) {
        if (documents[i].serial != serial) continue;
        // Asking for A in [A, B, C] leaves [B, C, A].
        std::rotate(documents.begin() + long(i), documents.begin() + long(i) + 1, documents.end());
        return documents.back().doc;
    }
    fz_document* doc = openDocument(
        state.ctx, reinterpret_cast<const unsigned char*>(data.constData()), size_t(data.size()));
    if (!doc) return nullptr;
    // Room is made only after the open succeeded, so data that cannot be opened costs no cached
    // document.
    if (documents.size() >= kDocumentsPerThread) {
        dropDocument(state.ctx, documents.front());
        documents.erase(documents.begin());
    }
    // The copied QByteArray shares its buffer, so the address given to MuPDF stays valid while the
    // entry exists.
    documents.push_back({serial, alive, data, doc, {}});
    return doc;
}

fz_page* muThreadPage(fz_document* doc, int index) {
    ThreadState& state = threadState();
    if (!state.ctx || !doc || index < 0) return nullptr;
    auto cached = std::find_if(state.documents.begin(), state.documents.end(),
                               [doc](const CachedDocument& d) { return d.doc == doc; });
    // For a document outside the cache the page is loaded afresh and not remembered.
    if (cached == state.documents.end()) return loadPage(state.ctx, doc, index);
    std::vector<CachedPage>& pages = cached->pages;
    for (size_t i = 0; i < pages.size(); ++i) {
        if (pages[i].index != index) continue;
        std::rotate(pages.begin() + long(i), pages.begin() + long(i) + 1, pages.end());
        return fz_keep_page(state.ctx, pages.back().page);
    }
    fz_page* page = loadPage(state.ctx, doc, index);
    if (!page) return nullptr;
    if (pages.size() >= kPagesPerDocument) {
        // This drops just the cache's reference; a caller still holding the page keeps it alive.
        fz_drop_page(state.ctx, pages.front().page);
        pages.erase(pages.begin());
    }
    pages.push_back({index, page});
    // One reference stays with the cache and the added one goes to the caller.
    return fz_keep_page(state.ctx, page);
}

}  // namespace Platform
