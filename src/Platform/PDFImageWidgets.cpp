/*
 * Copies the form field widgets of a source page onto a page of another document. With both
 * documents locked, each widget goes through one shared DetachedCopy, is moved by the origin's
 * transform, pointed at its new page and gathered in an array that becomes the page's /Annots.
 */
#include "Platform/PDFImageWidgets.h"

#include "Platform/PDFAnnotationMove.h"
#include "Platform/PDFObjectCopy.h"
#include "Platform/PDFSource.h"

#include <cstdio>
#include <mutex>

namespace Platform {

void showWidgetsOf(PDFSource& image, QPDFObjGen page, const PDFPageOrigin& origin) {
    // The same source on both sides must not get past here: its mutex would be locked twice by one
    // thread.
    if (!origin.source || origin.source.get() == &image || !origin.source->hasFormFields()) return;
    // Both sources locked, in address order as the writer takes them.
    PDFSource* first = std::min(&image, origin.source.get());
    PDFSource* second = std::max(&image, origin.source.get());
    std::unique_lock<std::mutex> a = first->lock();
    std::unique_lock<std::mutex> b = second->lock();
    try {
        QPDFObjectHandle from = origin.source->qpdf().getObject(origin.object);
        QPDFObjectHandle to = image.qpdf().getObject(page);
        QPDFObjectHandle annots = from.isDictionary() ? from.getKey("/Annots")
                                                      : QPDFObjectHandle::newNull();
        if (!annots.isArray() || !to.isDictionary()) return;
        // One copier for the whole page, so that an object used by several widgets is copied once.
        DetachedCopy copier(image.qpdf());
        QPDFObjectHandle shown = QPDFObjectHandle::newArray();
        for (QPDFObjectHandle annot : annots.aitems()) {
            if (!annot.isDictionary() || !annot.getKey("/Subtype").isNameAndEquals("/Widget"))
                continue;
            // These keys lead out of the widget, to its field, its page and the structure tree.
            QPDFObjectHandle copy = copier.copy(annot, {"/Parent", "/P", "/StructParent"});
            moveAnnotation(copy, origin.toPage);
            copy.replaceKey("/P", to);
            shown.appendItem(copy);
        }
        // Set last, so that an exception halfway leaves the page's /Annots as they were.
        if (shown.getArrayNItems() > 0) to.replaceKey("/Annots", shown);
    } catch (std::exception& e) {
        std::printf("Cannot show the form fields of an image page: %s\n", e.what());
    }
}

}  // namespace Platform
