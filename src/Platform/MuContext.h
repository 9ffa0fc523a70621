#pragma once

#include <QByteArray>

#include <cstdint>
#include <memory>

struct fz_context;
struct fz_document;
struct fz_page;

namespace Platform {

// MuPDF context of the calling thread: a context of its own per thread, sharing nothing with
// the others, so that pages render in parallel without any lock between threads (MuPDF's
// shared-context locks are taken for every reference count and glyph, and eight threads
// spend their time waiting on them). Objects made in it stay on this thread.
// Used only by the layer's own MuPDF source files.
fz_context* muContext();

// This thread's MuPDF document over `data`, known by `serial`: opened on first use and kept
// while `alive` lasts (a few per thread; the least recently used is closed first). Null when
// MuPDF cannot open the data.
fz_document* muThreadDocument(std::uint64_t serial, const std::weak_ptr<const void>& alive,
                              const QByteArray& data);

// Page `index` of `doc`, a document of this thread's (muThreadDocument): loaded on first use
// and kept with its document (a few per document; the least recently used is dropped first),
// so that a page drawn again, at another scale or in parts, is not parsed again. The caller
// drops the reference it gets; null when the page cannot be loaded (the reason is printed).
fz_page* muThreadPage(fz_document* doc, int index);

}  // namespace Platform
