// Storing the work of a long task into the current record of a page.
#include "SmartPDF/SmartPDFDocumentManager.h"

#include "SmartPDF/RunOnMain.h"
#include "SmartPDF/SmartPDFDocument.h"
#include "SmartPDF/SmartPDFOutput.h"
#include "SmartPDF/SmartPDFPage.h"

namespace {

using PagePtr = SmartPDFDocumentManager::PagePtr;

bool sameImage(const std::optional<Platform::Image>& a, const std::optional<Platform::Image>& b) {
    if (a.has_value() != b.has_value()) return false;
    if (!a) return true;
    // Images share their representations, which never change: identity is enough.
    return a->size() == b->size() && a->representations() == b->representations();
}

bool sameText(const std::optional<SmartFoundPage>& a, const std::optional<SmartFoundPage>& b) {
    if (a.has_value() != b.has_value()) return false;
    if (!a) return true;
    return a->jsonString(false) == b->jsonString(false);
}

// Records that build the same page: equal in every field the builder reads.
bool buildsSamePage(const SmartPDFPageMeta& a, const SmartPDFPageMeta& b) {
    return a.originalPage == b.originalPage && a.originalPageHasText == b.originalPageHasText &&
           a.originalPageRotation == b.originalPageRotation &&
           sameImage(a.originalImage, b.originalImage) && a.squeeze.get() == b.squeeze.get() &&
           a.rotation == b.rotation && a.textRotation == b.textRotation &&
           sameText(a.foundPage, b.foundPage);
}

}  // namespace

bool SmartPDFDocumentManager::store(const QString& id,
                                    const std::function<void(SmartPDFPageMeta&)>& apply) {
    std::optional<SmartPDFPageMeta> base = meta(id);
    while (base) {
        SmartPDFPageMeta merged = *base;
        apply(merged);
        PagePtr page = buildPage(merged);
        if (!page) return false;
        // Made here, on the calling thread; the main step only swaps pages.
        page = page->copyWithLayerInContent();

        bool stored = false;
        runOnMain([&] {
            std::optional<SmartPDFPageMeta> current = meta(id);
            if (current && !buildsSamePage(*current, *base)) {
                base = std::move(current);  // changed meanwhile: build again from it
                return;
            }
            base.reset();
            if (!current) return;
            // Fields the builder does not read may have changed too: keep them.
            SmartPDFPageMeta record = *current;
            apply(record);
            replace(index(id), page, record, false);
            stored = true;
        });
        if (stored) return true;
    }
    SmartPDFOutput::writeLine("Store dropped, no record with id " + id);
    return false;
}
