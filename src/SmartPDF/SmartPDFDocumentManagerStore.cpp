// Storing the work of a long task into the current record of a page.
#include "SmartPDF/SmartPDFDocumentManager.h"

#include "SmartPDF/RunOnMain.h"
#include "SmartPDF/SmartPDFDocument.h"
#include "SmartPDF/SmartPDFOutput.h"
#include "SmartPDF/SmartPDFPage.h"

namespace {

using PagePtr = SmartPDFDocumentManager::PagePtr;

bool sameImage(const Platform::SharedValue<Platform::Image>& a,
               const Platform::SharedValue<Platform::Image>& b) {
    if (a.sharesWith(b)) return true;
    if (a.has_value() != b.has_value()) return false;
    // Images share their representations, which never change: identity is enough.
    return a->size() == b->size() && a->representations() == b->representations();
}

bool sameText(const Platform::SharedValue<SmartFoundPage>& a,
              const Platform::SharedValue<SmartFoundPage>& b) {
    if (a.sharesWith(b)) return true;
    if (a.has_value() != b.has_value()) return false;
    return a->jsonString(false) == b->jsonString(false);
}

// Modes are shared and edited in place: what counts is what they say now, not which object
// they are.
bool sameMode(const SmartPDFSqueezeModePtr& a, const SmartPDFSqueezeModePtr& b) {
    if (!a || !b) return !a && !b;
    if (a->id() != b->id()) return false;
    const SmartPDFSqueezeMode::Values x = a->values(), y = b->values();
    return x.dpi == y.dpi && x.quality == y.quality && x.colors == y.colors &&
           x.method == y.method;
}

// A copy of the mode as it is now, so that a build reads one set of values however the shared
// mode is edited meanwhile.
SmartPDFSqueezeModePtr frozen(const SmartPDFSqueezeModePtr& mode) {
    if (!mode) return nullptr;
    const SmartPDFSqueezeMode::Values v = mode->values();
    return SmartPDFSqueezeMode::create(v.dpi, v.quality, v.colors, v.method, mode->id(), v.title);
}

// Records that build the same page: equal in every field the builder reads. Whether the
// page has text of its own matters only beside recognised text (and is learnt meanwhile).
bool buildsSamePage(const SmartPDFPageMeta& a, const SmartPDFPageMeta& b) {
    return a.originalPage == b.originalPage &&
           (a.originalPageHasText == b.originalPageHasText || (!a.foundPage && !b.foundPage)) &&
           a.originalPageRotation == b.originalPageRotation &&
           sameImage(a.originalImage, b.originalImage) && sameMode(a.squeeze, b.squeeze) &&
           a.rotation == b.rotation && a.textRotation == b.textRotation &&
           sameText(a.foundPage, b.foundPage);
}

}  // namespace

bool SmartPDFDocumentManager::store(const QString& id,
                                    const std::function<void(SmartPDFPageMeta&)>& apply) {
    std::optional<SmartPDFPageMeta> base = meta(id);
    while (base) {
        SmartPDFPageMeta built = *base;
        apply(built);
        built.squeeze = frozen(built.squeeze);
        PagePtr page = buildPage(built);
        if (!page) return false;
        // Made here, on the calling thread; the main step only swaps pages.
        page = page->copyWithLayerInContent();

        bool stored = false;
        runOnMain([&] {
            std::optional<SmartPDFPageMeta> current = meta(id);
            base.reset();
            if (!current) return;
            // Fields the builder does not read may have changed too: keep them.
            SmartPDFPageMeta record = *current;
            apply(record);
            if (!buildsSamePage(record, built)) {
                base = std::move(current);  // changed meanwhile: build again from it
                return;
            }
            replace(index(id), page, record, false);
            stored = true;
        });
        if (stored) return true;
    }
    SmartPDFOutput::writeLine("Store dropped, no record with id " + id);
    return false;
}
