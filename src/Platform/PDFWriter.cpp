#include "Platform/PDFWriter.h"

#include "Platform/PDFAnnotationMove.h"
#include "Platform/PDFCanvas.h"
#include "Platform/PDFCatalogCopy.h"
#include "Platform/PDFDestinations.h"
#include "Platform/PDFDuplicateMerger.h"
#include "Platform/PDFInfoDictionary.h"
#include "Platform/PDFObjectCopy.h"
#include "Platform/PDFPage.h"
#include "Platform/PDFSource.h"
#include "Platform/PDFTextContent.h"
#include "Platform/PDFTextFont.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <set>

namespace Platform {
namespace {

QPDFObjectHandle boxArray(const QRectF& r) {
    return QPDFObjectHandle::newFromRectangle(
        QPDFObjectHandle::Rectangle(r.left(), r.top(), r.right(), r.bottom()));
}

// Objects every page of one written document shares.
struct Shared {
    explicit Shared(QPDF& pdf) : pdf(pdf), textFont(pdf) {}
    QPDF& pdf;
    PDFTextFont textFont;
    QPDFObjectHandle helvetica;
    std::map<int, QPDFObjectHandle> alphas;  // by alpha in thousandths
    QPDFObjectHandle openState;              // the "q" before a page's own content
};

// The resources of one page being written, copied before the first change so that
// dictionaries shared with other pages stay as they are.
class PageResources final : public PDFCanvasResources {
public:
    PageResources(Shared& shared, QPDFObjectHandle page) : m_shared(shared), m_page(page) {}

    QByteArray alphaState(double alpha) override {
        const int key = int(std::lround(std::clamp(alpha, 0.0, 1.0) * 1000));
        QPDFObjectHandle& state = m_shared.alphas[key];
        if (!state.isInitialized()) {
            const std::string a = std::to_string(key / 1000.0);
            state = m_shared.pdf.makeIndirectObject(
                QPDFObjectHandle::parse("<< /Type /ExtGState /ca " + a + " /CA " + a + " >>"));
        }
        return add("/ExtGState", "QuilloAlpha" + std::to_string(key), state);
    }
    QByteArray textFont() override {
        if (m_textFontName.isEmpty())
            m_textFontName = add("/Font", "QuilloText", m_shared.textFont.font());
        return m_textFontName;
    }
    QByteArray visibleFont() override {
        if (!m_shared.helvetica.isInitialized())
            m_shared.helvetica = m_shared.pdf.makeIndirectObject(QPDFObjectHandle::parse(
                "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding "
                ">>"));
        if (m_helveticaName.isEmpty())
            m_helveticaName = add("/Font", "QuilloHelvetica", m_shared.helvetica);
        return m_helveticaName;
    }
    unsigned textCode(char32_t character) override { return m_shared.textFont.code(character); }

private:
    QPDFObjectHandle resources() {
        if (!m_resources.isInitialized()) {
            QPDFObjectHandle existing = m_page.getKey("/Resources");
            m_resources = existing.isDictionary() ? existing.shallowCopy()
                                                  : QPDFObjectHandle::newDictionary();
            m_page.replaceKey("/Resources", m_resources);
        }
        return m_resources;
    }
    // Adds `object` under a name not yet used in the category; answers the name.
    QByteArray add(const std::string& category, const std::string& base, QPDFObjectHandle object) {
        QPDFObjectHandle res = resources();
        QPDFObjectHandle dict = m_copied[category];
        if (!dict.isInitialized()) {
            QPDFObjectHandle existing = res.getKey(category);
            dict = existing.isDictionary() ? existing.shallowCopy()
                                           : QPDFObjectHandle::newDictionary();
            res.replaceKey(category, dict);
            m_copied[category] = dict;
        }
        std::string name = base;
        for (int n = 1;; ++n) {
            QPDFObjectHandle there = dict.getKey("/" + name);
            if (there.isNull()) break;
            if (there.isIndirect() && object.isIndirect() &&
                there.getObjGen() == object.getObjGen())
                return QByteArray::fromStdString(name);
            name = base + std::to_string(n);
        }
        dict.replaceKey("/" + name, object);
        return QByteArray::fromStdString(name);
    }

    Shared& m_shared;
    QPDFObjectHandle m_page;
    QPDFObjectHandle m_resources;
    std::map<std::string, QPDFObjectHandle> m_copied;
    QByteArray m_textFontName;
    QByteArray m_helveticaName;
};

void setBoxes(QPDFObjectHandle page, const PDFPage& source) {
    const QRectF media = source.boundsForBox(PDFDisplayBox::MediaBox);
    const QRectF crop = source.boundsForBox(PDFDisplayBox::CropBox);
    page.replaceKey("/MediaBox", boxArray(media));
    if (crop != media && !crop.isEmpty())
        page.replaceKey("/CropBox", boxArray(crop));
    else
        page.removeKey("/CropBox");
    const char* keys[] = {"/BleedBox", "/TrimBox", "/ArtBox"};
    for (int k = 0; k < 3; ++k) {
        const QRectF box = source.boundsForBox(PDFDisplayBox(2 + k));
        if (box != crop && !box.isEmpty())
            page.replaceKey(keys[k], boxArray(box));
        else
            page.removeKey(keys[k]);
    }
}

// The page's content between q and Q, then what the page draws over it.
void drawOver(Shared& shared, QPDFObjectHandle page, const PDFPage& source) {
    PageResources resources(shared, page);
    PDFCanvas canvas(&resources);
    source.drawOverContent(canvas, PDFDisplayBox::MediaBox);
    const QByteArray over = canvas.content();
    if (over.isEmpty()) return;
    if (!shared.openState.isInitialized())
        shared.openState = QPDFObjectHandle::newStream(&shared.pdf, "q\n");
    QPDFObjectHandle parts = QPDFObjectHandle::newArray();
    QPDFObjectHandle contents = page.getKey("/Contents");
    if (contents.isStream() || contents.isArray()) {
        parts.appendItem(shared.openState);
        if (contents.isStream()) {
            parts.appendItem(contents);
        } else {
            for (QPDFObjectHandle part : contents.aitems())
                if (part.isStream()) parts.appendItem(part);
        }
        parts.appendItem(QPDFObjectHandle::newStream(&shared.pdf, "\nQ\n" + over.toStdString()));
    } else {
        parts.appendItem(QPDFObjectHandle::newStream(&shared.pdf, over.toStdString()));
    }
    page.replaceKey("/Contents", parts);
}

struct Written {
    QPDFObjectHandle added;    // the page in the document being written
    QPDFObjectHandle foreign;  // its page object in its source
    const PDFSource* source;
    PDFPageOrigin origin;
    bool themselves() const {
        return origin.source.get() == source && origin.object == foreign.getObjGen();
    }
};

// The written page's annotations, with their foreign originals: the page's own (copied with
// it) when it is its origin's page object; otherwise the origin's (all of them for a copy of
// it, those that go to image pages for an image of it), moved onto the page.
std::vector<std::pair<QPDFObjectHandle, QPDFObjectHandle>> annotationsOf(
    QPDF& pdf, Written page, const std::set<QPDFObjGen>& placed) {
    std::vector<std::pair<QPDFObjectHandle, QPDFObjectHandle>> result;
    if (page.themselves()) {
        QPDFObjectHandle annots = page.added.getKey("/Annots");
        QPDFObjectHandle foreign = page.foreign.getKey("/Annots");
        if (!annots.isArray()) return result;
        const int n = annots.getArrayNItems();
        const int m = foreign.isArray() ? foreign.getArrayNItems() : 0;
        for (int i = 0; i < n; ++i)
            result.emplace_back(annots.getArrayItem(i),
                                i < m ? foreign.getArrayItem(i) : QPDFObjectHandle::newNull());
        return result;
    }
    QPDFObjectHandle origin = page.origin.source->qpdf().getObject(page.origin.object);
    QPDFObjectHandle foreign = origin.isDictionary() ? origin.getKey("/Annots")
                                                     : QPDFObjectHandle::newNull();
    if (!foreign.isArray()) return result;
    for (QPDFObjectHandle annot : foreign.aitems()) {
        if (!annot.isDictionary() ||
            (page.origin.image && !goesToImagePages(annot, page.origin.source->hasFormFields())))
            continue;
        QPDFObjectHandle copy = copyForeign(pdf, annot);
        // An annotation already placed on another page gets a copy of its own.
        if (copy.isIndirect() && placed.count(copy.getObjGen()))
            copy = pdf.makeIndirectObject(copy.shallowCopy());
        moveAnnotation(copy, page.origin.toPage);
        result.emplace_back(copy, annot);
    }
    return result;
}

// qpdf copies a link to a page it has not copied (yet) as a link to nothing, and a widget's
// page as nothing: once every page is written, each page's links are pointed at the written
// pages (links whose page was not written are left out) and its annotations at the page.
void placeAnnotations(QPDF& pdf, Written page, PDFDestinations& destinations,
                      std::set<QPDFObjGen>& placed) {
    QPDFObjectHandle kept = QPDFObjectHandle::newArray();
    for (auto& [annot, foreign] : annotationsOf(pdf, page, placed)) {
        if (annot.isDictionary() && foreign.isDictionary() &&
            foreign.getKey("/Subtype").isNameAndEquals("/Link")) {
            if (foreign.hasKey("/Dest")) {
                std::optional<QPDFObjectHandle> to = destinations.destination(foreign.getKey("/Dest"));
                if (!to) continue;
                annot.replaceKey("/Dest", *to);
            } else if (foreign.getKey("/A").isDictionary()) {
                std::optional<QPDFObjectHandle> to = destinations.action(foreign.getKey("/A"));
                if (!to) continue;
                annot.replaceKey("/A", *to);
            }
        }
        if (annot.isDictionary()) annot.replaceKey("/P", page.added);
        if (annot.isIndirect()) placed.insert(annot.getObjGen());
        kept.appendItem(annot);
    }
    if (kept.getArrayNItems() > 0)
        page.added.replaceKey("/Annots", kept);
    else
        page.added.removeKey("/Annots");
}

// A page showing an image of its origin that keeps the origin's own text gets it, invisible,
// as a form drawn over the image.
void carryText(QPDF& pdf, Written page) {
    if (!page.origin.image || !page.origin.text) return;
    QPDFObjectHandle origin = page.origin.source->qpdf().getObject(page.origin.object);
    const bool formFields = page.origin.source->hasFormFields();
    QPDFObjectHandle form = textOfPage(pdf, origin, page.origin.toPage, [&](QPDFObjectHandle a) {
        return a.isDictionary() && !goesToImagePages(a, formFields);
    });
    if (form.isNull()) return;
    QPDFObjectHandle existing = page.added.getKey("/Resources");
    QPDFObjectHandle resources = existing.isDictionary() ? existing.shallowCopy()
                                                         : QPDFObjectHandle::newDictionary();
    QPDFObjectHandle xobjects = resources.getKey("/XObject");
    xobjects = xobjects.isDictionary() ? xobjects.shallowCopy() : QPDFObjectHandle::newDictionary();
    std::string name = "/QuilloOwnText";
    for (int n = 1; xobjects.hasKey(name); ++n) name = "/QuilloOwnText" + std::to_string(n);
    xobjects.replaceKey(name, form);
    resources.replaceKey("/XObject", xobjects);
    page.added.replaceKey("/Resources", resources);
    QPDFObjectHandle parts = QPDFObjectHandle::newArray();
    QPDFObjectHandle contents = page.added.getKey("/Contents");
    if (contents.isStream()) parts.appendItem(contents);
    if (contents.isArray())
        for (QPDFObjectHandle part : contents.aitems()) parts.appendItem(part);
    parts.appendItem(QPDFObjectHandle::newStream(&pdf, "q " + name + " Do Q\n"));
    page.added.replaceKey("/Contents", parts);
}

// qpdf leaves streams that are already Flate-compressed as they are only when their filter
// is a name: a filter array of the one /FlateDecode would be inflated and deflated again
// (2 s for a 9000 x 9000 image). One-filter arrays are written as the filter itself.
void nameSingleFilters(QPDF& pdf) {
    for (QPDFObjectHandle object : pdf.getAllObjects()) {
        if (!object.isStream()) continue;
        QPDFObjectHandle dict = object.getDict();
        QPDFObjectHandle filter = dict.getKey("/Filter");
        if (!filter.isArray() || filter.getArrayNItems() != 1) continue;
        QPDFObjectHandle parms = dict.getKey("/DecodeParms");
        if (parms.isArray() && parms.getArrayNItems() > 1) continue;
        dict.replaceKey("/Filter", filter.getArrayItem(0));
        if (parms.isArray()) {
            QPDFObjectHandle only = parms.getArrayNItems() == 1 ? parms.getArrayItem(0)
                                                                : QPDFObjectHandle::newNull();
            if (only.isDictionary())
                dict.replaceKey("/DecodeParms", only);
            else
                dict.removeKey("/DecodeParms");
        }
    }
}

QByteArray writeLocked(const std::vector<std::shared_ptr<const PDFPage>>& pages,
                       const QVariantMap& info, PDFSource* catalog) {
    QPDF pdf;
    pdf.setLogger(qpdfLogger());
    pdf.emptyPDF();
    Shared shared(pdf);
    QPDFPageDocumentHelper helper(pdf);
    // A page object written twice is copied once by qpdf; the second page starts again from
    // the first one's content and resources as they were before its drawing was added.
    std::map<std::pair<const PDFSource*, QPDFObjGen>,
             std::pair<QPDFObjectHandle, QPDFObjectHandle>> pristine;
    std::vector<Written> copies;
    std::map<const PDFSource*, PDFWrittenPages> written;
    for (const auto& page : pages) {
        const PDFPageContent& content = page->content();
        QPDFObjectHandle foreign = content.source->qpdf().getObject(content.object);
        if (!foreign.isDictionary()) throw std::runtime_error("page object is missing");
        helper.addPage(QPDFPageObjectHelper(foreign), false);
        QPDFObjectHandle added = pdf.getAllPages().back();
        const auto key = std::make_pair(content.source.get(), content.object);
        auto found = pristine.find(key);
        if (found == pristine.end()) {
            pristine.emplace(key, std::make_pair(added.getKey("/Contents"),
                                                 added.getKey("/Resources")));
        } else {
            added.replaceKey("/Contents", found->second.first);
            added.replaceKey("/Resources", found->second.second);
        }
        added.replaceKey("/Rotate", QPDFObjectHandle::newInteger(page->rotation()));
        setBoxes(added, *page);
        if (page->drawsOverContent()) drawOver(shared, added, *page);
        PDFPageOrigin origin = page->origin();
        copies.push_back({added, foreign, content.source.get(), origin});
        written[origin.source.get()].emplace(origin.object,
                                             PDFWrittenPage{added, origin.toPage, origin.image});
    }

    // Only now that every page is written can links and destinations be pointed at them.
    std::map<const PDFSource*, std::unique_ptr<PDFDestinations>> destinations;
    auto destinationsOf = [&](PDFSource* source) -> PDFDestinations& {
        auto& made = destinations[source];
        if (!made) made = std::make_unique<PDFDestinations>(pdf, source->qpdf(), written[source]);
        return *made;
    };
    std::set<QPDFObjGen> placed;
    for (size_t i = 0; i < copies.size(); ++i) {
        try {
            placeAnnotations(pdf, copies[i], destinationsOf(copies[i].origin.source.get()), placed);
        } catch (std::exception& e) {
            // Annotations that can't be read are not worth the document.
            std::printf("Cannot keep the annotations of page %zu: %s\n", i + 1, e.what());
            copies[i].added.removeKey("/Annots");
        }
        try {
            carryText(pdf, copies[i]);
        } catch (std::exception& e) {
            std::printf("Cannot keep the text of page %zu: %s\n", i + 1, e.what());
        }
    }
    shared.textFont.finish();
    writeInfoDictionary(pdf, info);
    bool structure = false;
    if (catalog) {
        PDFCatalogPages catalogPages;
        catalogPages.sourcePageCount = int(catalog->pages().size());
        for (const Written& copy : copies) {
            const bool ours = copy.origin.source.get() == catalog;
            catalogPages.sourceIndexes.push_back(ours ? copy.origin.sourceIndex : -1);
            if (ours && !copy.themselves()) catalogPages.themselves = false;
            if (ours && copy.origin.image) catalogPages.images = true;
        }
        structure = carryCatalog(pdf, catalog->qpdf(), destinationsOf(catalog), catalogPages,
                                 placed, info);
    }
    if (!structure) dropStructureKeys(pdf);
    nameSingleFilters(pdf);
    // Each source is parsed on its own, so what several sources repeat (the fonts and images
    // of pages cloned from one document) would otherwise be written once per source.
    mergeDuplicateObjects(pdf);

    QPDFWriter writer(pdf);
    writer.setOutputMemory();
    writer.setObjectStreamMode(qpdf_o_generate);
    writer.setCompressStreams(true);
    writer.write();
    std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
    return QByteArray(reinterpret_cast<const char*>(buffer->getBuffer()),
                      qsizetype(buffer->getSize()));
}

}  // namespace

QByteArray writePDF(const std::vector<std::shared_ptr<const PDFPage>>& pages,
                    const QVariantMap& info, const std::shared_ptr<PDFSource>& catalog) {
    // Every source stays locked while its objects are copied and written: qpdf reads the
    // stream data of copied objects from their source only when the file is written. Locks
    // are taken in address order, so that writers of overlapping sources cannot deadlock.
    std::vector<PDFSource*> sources;
    for (const auto& page : pages) {
        if (!page || !page->content().source) {
            std::printf("Cannot write PDF: a page has no source\n");
            return {};
        }
        sources.push_back(page->content().source.get());
        // The origin's annotations and destinations are read too.
        if (PDFSource* origin = page->origin().source.get()) sources.push_back(origin);
    }
    if (catalog) sources.push_back(catalog.get());
    std::sort(sources.begin(), sources.end());
    sources.erase(std::unique(sources.begin(), sources.end()), sources.end());
    std::vector<std::unique_lock<std::mutex>> locks;
    locks.reserve(sources.size());
    for (PDFSource* source : sources) locks.push_back(source->lock());
    try {
        return writeLocked(pages, info, catalog.get());
    } catch (std::exception& e) {
        std::printf("Cannot write PDF: %s\n", e.what());
        return {};
    }
}

}  // namespace Platform
