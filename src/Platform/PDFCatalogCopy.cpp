/*
 * Carries the document-wide entries of a source catalog over to a new document whose pages are
 * already in place. Each group of entries runs inside part, so one that throws is reported and the
 * rest still go over. Entries that lead to pages are rebuilt through the shared PDFDestinations,
 * while plain settings are copied as they stand. The structure tree goes over just when the
 * source's pages are all there in their order, and carryCatalog returns whether it did.
 */
#include "Platform/PDFCatalogCopy.h"

#include "Platform/PDFDestinations.h"
#include "Platform/PDFFormCopy.h"
#include "Platform/PDFMetadataUpdate.h"
#include "Platform/PDFObjectCopy.h"
#include "Platform/PDFOutlineCopy.h"
#include "Platform/PDFPageLabelsCopy.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDFNameTreeObjectHelper.hh>

#include <cstdio>
#include <functional>

namespace Platform {
namespace {

// Runs one part; a part that fails is left out with a line.
void part(const char* what, const std::function<void()>& carry) {
    // Entries already set before the exception stay: if /Dests fails, a finished /Names is kept.
    try {
        carry();
    } catch (std::exception& e) {
        std::printf("Cannot keep the %s of the document: %s\n", what, e.what());
    }
}

// True when the pages themselves were taken, each source page once and in order; negative indexes
// are passed over. For three source pages, 0, -1, 1, 2 passes, 0, 2 fails at the gap, and 0, 1
// fails at the final count.
bool inOrder(const PDFCatalogPages& pages) {
    if (!pages.themselves) return false;
    int next = 0;
    for (int index : pages.sourceIndexes) {
        if (index < 0) continue;
        if (index != next) return false;
        ++next;
    }
    return next == pages.sourcePageCount;
}

QPDFObjectHandle names(QPDF& out, QPDFObjectHandle sourceNames, PDFDestinations& destinations) {
    QPDFObjectHandle result = QPDFObjectHandle::newDictionary();
    for (auto [key, tree] : sourceNames.ditems()) {
        if (key != "/Dests") {
            result.replaceKey(key, copyForeign(out, tree));  // attachments, scripts, ...
            continue;
        }
        // Destinations point at pages, so this tree is built anew from the names that were kept
        // instead of being copied whole. With none left the key is omitted.
        std::map<std::string, QPDFObjectHandle> kept = destinations.treeNames();
        if (kept.empty()) continue;
        QPDFNameTreeObjectHelper made = QPDFNameTreeObjectHelper::newEmpty(out);
        for (const auto& [name, dest] : kept) made.insert(name, dest);
        QPDFObjectHandle madeTree = made.getObjectHandle();
        result.replaceKey(key, madeTree.isIndirect() ? madeTree : out.makeIndirectObject(madeTree));
    }
    return result;
}

void metadata(QPDF& out, QPDFObjectHandle stream, const QVariantMap& info) {
    if (!stream.isStream()) return;
    // Undoes general filters such as Flate to get at the XML text. A stream that can't be decoded
    // throws, and part then leaves the metadata out.
    std::shared_ptr<Buffer> data = stream.getStreamData(qpdf_dl_generalized);
    const QByteArray xmp(reinterpret_cast<const char*>(data->getBuffer()), qsizetype(data->getSize()));
    std::optional<QByteArray> updated = updatedMetadata(xmp, info);
    if (!updated) {
        std::printf("Metadata: the XMP packet is not well-formed, left out\n");
        return;
    }
    // The updated packet goes into a new stream with its own dictionary, so the old stream's
    // filter entries don't come along.
    QPDFObjectHandle made = QPDFObjectHandle::newStream(&out, updated->toStdString());
    made.getDict().replaceKey("/Type", QPDFObjectHandle::newName("/Metadata"));
    made.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/XML"));
    out.getRoot().replaceKey("/Metadata", made);
}

}  // namespace

// These keys are indexes into the parent tree of a structure tree and mean nothing in a document
// without one. The handles refer to the document's own objects, so removing a key changes the
// document directly.
void dropStructureKeys(QPDF& out) {
    for (QPDFObjectHandle page : out.getAllPages()) {
        page.removeKey("/StructParents");
        QPDFObjectHandle annots = page.getKey("/Annots");
        if (!annots.isArray()) continue;
        for (QPDFObjectHandle annot : annots.aitems())
            if (annot.isDictionary() && annot.hasKey("/StructParent")) annot.removeKey("/StructParent");
    }
}

bool carryCatalog(QPDF& out, QPDF& source, PDFDestinations& destinations,
                  const PDFCatalogPages& pages, const std::set<QPDFObjGen>& placed,
                  const QVariantMap& info) {
    QPDFObjectHandle from = source.getRoot();
    QPDFObjectHandle to = out.getRoot();
    // Decided before anything is copied, because the outline comes first and has to know whether a
    // structure tree is meant to follow.
    const bool structure = inOrder(pages) && from.getKey("/StructTreeRoot").isDictionary();

    part("outline", [&] {
        QPDFObjectHandle outline =
            copiedOutline(out, from.getKey("/Outlines"), destinations, structure);
        if (!outline.isNull()) to.replaceKey("/Outlines", outline);
    });
    part("named destinations", [&] {
        if (from.getKey("/Names").isDictionary()) {
            QPDFObjectHandle made = names(out, from.getKey("/Names"), destinations);
            // An empty dictionary is not worth an entry, so the key is then left out.
            if (!made.getKeys().empty()) to.replaceKey("/Names", made);
        }
        // The catalog's own /Dests is the older form, a plain dictionary of names; a document may
        // have it beside the name tree, so both are handled.
        if (from.getKey("/Dests").isDictionary()) {
            QPDFObjectHandle made = QPDFObjectHandle::newDictionary();
            for (const auto& [name, dest] : destinations.dictionaryNames()) made.replaceKey(name, dest);
            if (!made.getKeys().empty()) to.replaceKey("/Dests", out.makeIndirectObject(made));
        }
    });
    part("form", [&] {
        QPDFObjectHandle form = copiedForm(out, from.getKey("/AcroForm"), placed);
        if (!form.isNull()) to.replaceKey("/AcroForm", form);
    });
    part("page labels", [&] {
        QPDFObjectHandle labels = copiedPageLabels(source, pages.sourceIndexes);
        if (!labels.isNull()) to.replaceKey("/PageLabels", labels);
    });
    part("metadata", [&] { metadata(out, from.getKey("/Metadata"), info); });
    part("open action", [&] {
        QPDFObjectHandle open = from.getKey("/OpenAction");
        // An open action is either an array, which is a destination, or an action dictionary. If
        // no value comes back, the document opens without one.
        std::optional<QPDFObjectHandle> carried =
            open.isArray() ? destinations.destination(open) : destinations.action(open);
        if (carried) to.replaceKey("/OpenAction", *carried);
    });
    part("viewer settings", [&] {
        for (const char* key : {"/Lang", "/ViewerPreferences", "/PageMode", "/PageLayout",
                                "/OCProperties", "/URI", "/AF"})
            if (from.hasKey(key)) to.replaceKey(key, copyForeign(out, from.getKey(key)));
        // Output intents describe the colours meant for the source's page content, so they are
        // dropped when pages.images is set.
        if (!pages.images && from.hasKey("/OutputIntents"))
            to.replaceKey("/OutputIntents", copyForeign(out, from.getKey("/OutputIntents")));
    });
    bool kept = false;
    if (structure) {
        part("structure tree", [&] {
            to.replaceKey("/StructTreeRoot", copyForeign(out, from.getKey("/StructTreeRoot")));
            if (from.hasKey("/MarkInfo"))
                to.replaceKey("/MarkInfo", copyForeign(out, from.getKey("/MarkInfo")));
            // Set as the last step, so a copy that throws on the way makes the function return
            // false.
            kept = true;
        });
    }
    return kept;
}

}  // namespace Platform
