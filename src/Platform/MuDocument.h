#pragma once

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

struct fz_document;

namespace Platform {

// The text of a page as MuPDF reads it: one rectangle per UTF-16 unit of `string`, in page
// space (PDF user space, y upwards, rotation not applied). Line ends carry a null rectangle.
struct MuPageText {
    QString string;
    std::vector<QRectF> bounds;
};

// A link annotation of a page: its rectangle in page space, and either a URL or the index of
// the page it leads to in the same document (-1 when none).
struct MuLink {
    QRectF bounds;
    QString url;
    int pageIndex = -1;
};

// A PDF opened by MuPDF from bytes, for rendering and text. A MuPDF document is used by one
// thread at a time, so the object keeps a small pool of them over the same bytes, opened when
// first needed and kept: pages of one document render in parallel on as many threads.
class MuDocument {
public:
    // No document when MuPDF cannot open the data.
    static std::shared_ptr<MuDocument> open(const QByteArray& data);
    ~MuDocument();

    MuDocument(const MuDocument&) = delete;
    MuDocument& operator=(const MuDocument&) = delete;

    int pageCount() const;

    // The page's media box drawn on white at `dpi` as RGB, with the page's own rotation
    // applied: trunc(width × dpi / 72) × trunc(height × dpi / 72) pixels (width and height
    // swapped for quarter turns). A null image when the page cannot be rendered. Without
    // `antialias`, edges of text and shapes are drawn hard.
    QImage render(int pageIndex, double dpi, bool antialias = true) const;
    // The media box scaled to fit `size`, centred on a white image of exactly `size` pixels.
    QImage renderToFit(int pageIndex, QSize size) const;

    MuPageText text(int pageIndex) const;
    std::vector<MuLink> links(int pageIndex) const;

    // At most this many MuPDF documents are open for one object.
    static constexpr int kMaxOpen = 8;

private:
    class Lease;
    MuDocument(QByteArray data, fz_document* doc);
    QImage renderScaled(int pageIndex, double sx, double sy, QSize fit, bool antialias) const;
    fz_document* acquire() const;
    void release(fz_document* doc) const;

    QByteArray m_data;  // MuPDF reads from these bytes for the document's whole life
    mutable std::mutex m_lock;
    mutable std::condition_variable m_returned;
    mutable std::vector<fz_document*> m_free;
    mutable int m_open = 0;
};

}  // namespace Platform
