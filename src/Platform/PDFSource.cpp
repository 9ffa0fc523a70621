/*
 * Holds one document parsed by qpdf and hands out what pages need from it: page contents read up
 * front, and a MuPDF document and page costs made on first use. parse and adopt both go through
 * readPages, and give a source only if that succeeded. muDocument tries the original bytes when
 * qpdf read them without warnings, and otherwise uses qpdf's serialisation. Here, work on m_pdf
 * after loading takes lock(); the MuPDF document has m_muLock of its own, taken first where both
 * are needed.
 */
#include "Platform/PDFSource.h"

#include "Platform/MuDocument.h"
#include "Platform/PDFInfoDictionary.h"
#include "Platform/PDFKeepCost.h"

#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFLogger.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

#include <cmath>
#include <cstdio>

namespace Platform {
namespace {

QRectF toRect(QPDFObjectHandle box) {
    if (!box.isRectangle()) return {};
    const QPDFObjectHandle::Rectangle r = box.getArrayAsRectangle();
    // The corners may come in any order; once sorted, top() is the lower y, as y runs upwards.
    return QRectF(QPointF(std::min(r.llx, r.urx), std::min(r.lly, r.ury)),
                  QPointF(std::max(r.llx, r.urx), std::max(r.lly, r.ury)));
}

// A rotation as a multiple of 90 in 0..270 (PDF viewers round other values the same way).
int normalizedRotation(long long degrees) {
    // The added 360 lifts negatives: -90 becomes 270. 315 becomes 360 after rounding and 0 after
    // the last modulo.
    long long r = (degrees % 360 + 360) % 360;
    r = (r + 45) / 90 * 90;
    return int(r % 360);
}

}  // namespace

std::shared_ptr<QPDFLogger> qpdfLogger() {
    static std::shared_ptr<QPDFLogger> logger = [] {
        auto l = QPDFLogger::create();
        l->setWarn(l->standardOutput());
        l->setError(l->standardOutput());
        return l;
    }();
    return logger;
}

PDFSource::~PDFSource() = default;

std::shared_ptr<PDFSource> PDFSource::parse(const QByteArray& data) {
    if (data.isEmpty()) return nullptr;
    std::shared_ptr<PDFSource> source(new PDFSource);
    // Kept for the life of the source: qpdf does not copy the buffer and reads objects from it on
    // demand.
    source->m_data = data;
    source->m_pdf = std::make_unique<QPDF>();
    QPDF& pdf = *source->m_pdf;
    pdf.setLogger(qpdfLogger());
    try {
        pdf.processMemoryFile("PDF data", source->m_data.constData(),
                              size_t(source->m_data.size()));
        source->readPages();
        // Asked after readPages, so warnings met while walking the pages count too.
        source->m_repaired = pdf.anyWarnings();
    } catch (QPDFExc& e) {
        if (e.getErrorCode() == qpdf_e_password)
            std::printf("PDF needs a password: %s\n", e.what());
        else
            std::printf("Cannot read PDF: %s\n", e.what());
        return nullptr;
    } catch (std::exception& e) {
        std::printf("Cannot read PDF: %s\n", e.what());
        return nullptr;
    }
    return source;
}

std::shared_ptr<PDFSource> PDFSource::adopt(std::unique_ptr<QPDF> pdf) {
    if (!pdf) return nullptr;
    std::shared_ptr<PDFSource> source(new PDFSource);
    source->m_pdf = std::move(pdf);
    source->m_pdf->setLogger(qpdfLogger());
    source->m_repaired = true;  // no bytes of its own: MuPDF gets qpdf's serialisation
    try {
        source->readPages();
    } catch (std::exception& e) {
        std::printf("Cannot read PDF: %s\n", e.what());
        return nullptr;
    }
    return source;
}

void PDFSource::readPages() {
    QPDF& pdf = *m_pdf;
    // Pages leave their page tree when they move to other documents: inherited attributes
    // (resources, boxes, rotation) become the pages' own first.
    pdf.pushInheritedAttributesToPage();
    const std::vector<QPDFObjectHandle> all = pdf.getAllPages();
    m_pages.reserve(all.size());
    for (size_t i = 0; i < all.size(); ++i) {
        QPDFObjectHandle page = all[i];
        PDFPageContent content;
        content.sourceIndex = int(i);
        content.object = page.getObjGen();
        QPDFObjectHandle rotate = page.getKey("/Rotate");
        content.rotation = rotate.isNumber() ? normalizedRotation(std::llround(
                                                   rotate.getNumericValue()))
                                             : 0;
        QRectF media = toRect(page.getKey("/MediaBox"));
        if (media.isEmpty()) media = QRectF(0, 0, 612, 792);
        QRectF crop = toRect(page.getKey("/CropBox"));
        // A missing or empty crop box means the media box; one that lies wholly outside the media
        // box ends up the same way.
        crop = crop.isEmpty() ? media : crop.intersected(media);
        if (crop.isEmpty()) crop = media;
        content.boxes[size_t(PDFDisplayBox::MediaBox)] = media;
        content.boxes[size_t(PDFDisplayBox::CropBox)] = crop;
        const char* others[] = {"/BleedBox", "/TrimBox", "/ArtBox"};
        for (int k = 0; k < 3; ++k) {
            // These boxes default to the crop box and, unlike it, are not cut to the media box.
            QRectF box = toRect(page.getKey(others[k]));
            content.boxes[size_t(2 + k)] = box.isEmpty() ? crop : box;
        }
        m_pages.push_back(content);
    }
    m_info = readInfoDictionary(pdf);
    // Without a form this is null, which is no array, so the flag comes out false.
    QPDFObjectHandle form = pdf.getRoot().getKey("/AcroForm");
    QPDFObjectHandle fields = form.isDictionary() ? form.getKey("/Fields") : form;
    m_hasFormFields = fields.isArray() && fields.getArrayNItems() > 0;
}

std::optional<PDFPageCost> PDFSource::keepCost(int index) {
    // Runs once even on failure: the exception is caught inside, so call_once counts the run as
    // done, m_costs stays empty and each index answers with none.
    std::call_once(m_costsOnce, [this] {
        auto held = lock();
        try {
            m_costs = keepCosts(*m_pdf);
        } catch (std::exception& e) {
            std::printf("Cannot weigh the pages of the document: %s\n", e.what());
        }
    });
    if (index < 0 || size_t(index) >= m_costs.size()) return std::nullopt;
    return m_costs[size_t(index)];
}

// Drops only this source's hold; a caller still drawing with the old document keeps it alive
// through its shared_ptr.
void PDFSource::contentChanged() {
    std::lock_guard guard(m_muLock);
    m_muTried = false;
    m_mu.reset();
}

std::shared_ptr<MuDocument> PDFSource::muDocument() {
    std::lock_guard guard(m_muLock);
    if (m_muTried) return m_mu;
    // Set before the attempt, so a failure is remembered as null and not tried again until
    // contentChanged.
    m_muTried = true;
    if (!m_repaired) m_mu = MuDocument::open(m_data);
    // Pages are looked up in MuPDF by their index in qpdf's list, so a differing page count rules
    // the original bytes out.
    if (m_mu && m_mu->pageCount() == int(m_pages.size())) return m_mu;
    // qpdf repaired the file or built it: MuPDF reads qpdf's own serialisation of it.
    QByteArray rewritten;
    {
        auto held = lock();
        try {
            QPDFWriter writer(*m_pdf);
            writer.setOutputMemory();
            // Streams keep their encoding, which spares decoding and compressing them again.
            writer.setStreamDataMode(qpdf_s_preserve);
            writer.write();
            std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
            rewritten = QByteArray(reinterpret_cast<const char*>(buffer->getBuffer()),
                                   qsizetype(buffer->getSize()));
        } catch (std::exception& e) {
            std::printf("Cannot prepare PDF for rendering: %s\n", e.what());
        }
    }
    m_mu = MuDocument::open(rewritten);
    return m_mu;
}

}  // namespace Platform
