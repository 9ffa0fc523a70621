#include "Platform/PDFWriter.h"

#include "Platform/PDFCanvas.h"
#include "Platform/PDFDuplicateMerger.h"
#include "Platform/PDFInfoDictionary.h"
#include "Platform/PDFPage.h"
#include "Platform/PDFSource.h"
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

// An explicit destination [page ...] of a copied link, pointed at the written copy of its page.
void retarget(QPDFObjectHandle copied, QPDFObjectHandle foreign,
              const std::map<QPDFObjGen, QPDFObjectHandle>& written) {
    if (!copied.isArray() || !foreign.isArray() || foreign.getArrayNItems() < 1) return;
    QPDFObjectHandle target = foreign.getArrayItem(0);
    if (!target.isIndirect()) return;
    auto found = written.find(target.getObjGen());
    if (found != written.end() && copied.getArrayNItems() >= 1) copied.setArrayItem(0, found->second);
}

// qpdf copies a link to a page it has not copied yet as a link to nothing; once every page
// is written, the links of each page are pointed at the written pages again.
void fixLinks(QPDFObjectHandle page, QPDFObjectHandle foreignPage,
              const std::map<QPDFObjGen, QPDFObjectHandle>& written) {
    QPDFObjectHandle annots = page.getKey("/Annots");
    QPDFObjectHandle foreignAnnots = foreignPage.getKey("/Annots");
    if (!annots.isArray() || !foreignAnnots.isArray()) return;
    const int n = std::min(annots.getArrayNItems(), foreignAnnots.getArrayNItems());
    for (int i = 0; i < n; ++i) {
        QPDFObjectHandle annot = annots.getArrayItem(i);
        QPDFObjectHandle foreign = foreignAnnots.getArrayItem(i);
        if (!annot.isDictionary() || !foreign.isDictionary()) continue;
        if (!foreign.getKey("/Subtype").isNameAndEquals("/Link")) continue;
        retarget(annot.getKey("/Dest"), foreign.getKey("/Dest"), written);
        QPDFObjectHandle action = annot.getKey("/A");
        if (action.isDictionary() && foreign.getKey("/A").isDictionary())
            retarget(action.getKey("/D"), foreign.getKey("/A").getKey("/D"), written);
    }
}

QByteArray writeLocked(const std::vector<std::shared_ptr<const PDFPage>>& pages,
                       const QVariantMap& info) {
    QPDF pdf;
    pdf.setLogger(qpdfLogger());
    pdf.emptyPDF();
    Shared shared(pdf);
    QPDFPageDocumentHelper helper(pdf);
    // A page object written twice is copied once by qpdf; the second page starts again from
    // the first one's content and resources as they were before its drawing was added.
    std::map<std::pair<const PDFSource*, QPDFObjGen>,
             std::pair<QPDFObjectHandle, QPDFObjectHandle>> pristine;
    struct Copy {
        QPDFObjectHandle added;
        QPDFObjectHandle foreign;
        const PDFSource* source;
    };
    std::vector<Copy> copies;
    std::map<const PDFSource*, std::map<QPDFObjGen, QPDFObjectHandle>> written;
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
        copies.push_back({added, foreign, content.source.get()});
        written[content.source.get()].emplace(content.object, added);
    }
    for (const Copy& copy : copies) fixLinks(copy.added, copy.foreign, written[copy.source]);
    shared.textFont.finish();
    writeInfoDictionary(pdf, info);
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
                    const QVariantMap& info) {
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
    }
    std::sort(sources.begin(), sources.end());
    sources.erase(std::unique(sources.begin(), sources.end()), sources.end());
    std::vector<std::unique_lock<std::mutex>> locks;
    locks.reserve(sources.size());
    for (PDFSource* source : sources) locks.push_back(source->lock());
    try {
        return writeLocked(pages, info);
    } catch (std::exception& e) {
        std::printf("Cannot write PDF: %s\n", e.what());
        return {};
    }
}

}  // namespace Platform
