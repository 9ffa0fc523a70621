#pragma once

#include "Platform/PDFKeepCost.h"
#include "Platform/PDFPageContent.h"

#include <qpdf/QPDF.hh>

#include <QByteArray>
#include <QVariantMap>

#include <memory>
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

namespace Platform {

class MuDocument;

// One parsed PDF (or one built in memory) that pages refer to: the qpdf document over the
// data, shared by every page taken from it. qpdf objects are not safe for use from two
// threads, so every use of `qpdf()` happens under `lock()`.
class PDFSource : public std::enable_shared_from_this<PDFSource> {
public:
    // No source for data that is not a PDF, for damaged files that qpdf cannot repair and for
    // files that need a password. Repairs and warnings are written to standard output.
    static std::shared_ptr<PDFSource> parse(const QByteArray& data);
    // A source over a document built in memory; its pages are those of `pdf`.
    static std::shared_ptr<PDFSource> adopt(std::unique_ptr<QPDF> pdf);

    ~PDFSource();
    PDFSource(const PDFSource&) = delete;
    PDFSource& operator=(const PDFSource&) = delete;

    std::unique_lock<std::mutex> lock() const { return std::unique_lock(m_lock); }
    QPDF& qpdf() { return *m_pdf; }

    // The pages as they stood when the source was read, in page order.
    const std::vector<PDFPageContent>& pages() const { return m_pages; }
    // The information dictionary as it stood when the source was read.
    const QVariantMap& info() const { return m_info; }
    const QByteArray& data() const { return m_data; }
    // Whether the document has an interactive form with fields: then the widgets of its
    // pages are fields to keep, not only things drawn on them.
    bool hasFormFields() const { return m_hasFormFields; }

    // What keeping page `index` costs in a document written with the source's other pages
    // (see keepCosts); none for an index out of range. Worked out for every page at the first
    // call, then kept.
    std::optional<PDFPageCost> keepCost(int index);

    // The MuPDF document used to render and read pages of this source: opened once, on first
    // use, and kept. For damaged or built sources it is opened on qpdf's rewrite, so that
    // MuPDF sees the same pages in the same order as qpdf.
    std::shared_ptr<MuDocument> muDocument();
    // The objects of a built source changed (under lock()): it is rendered from them afresh.
    void contentChanged();

private:
    PDFSource() = default;
    void readPages();

    QByteArray m_data;  // qpdf reads from these bytes in place
    std::unique_ptr<QPDF> m_pdf;
    bool m_repaired = false;
    std::vector<PDFPageContent> m_pages;
    QVariantMap m_info;
    bool m_hasFormFields = false;
    mutable std::mutex m_lock;

    std::once_flag m_costsOnce;
    std::vector<PDFPageCost> m_costs;

    std::mutex m_muLock;
    bool m_muTried = false;
    std::shared_ptr<MuDocument> m_mu;
};

// qpdf's warnings of every source and writer go to standard output.
std::shared_ptr<QPDFLogger> qpdfLogger();

}  // namespace Platform
