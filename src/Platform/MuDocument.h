#pragma once

#include <QByteArray>
#include <QImage>

#include <memory>
#include <mutex>

struct fz_document;

namespace Platform {

// A PDF opened by MuPDF from bytes, for rendering. One document is used by one thread at a
// time (its own lock); different documents render in parallel.
class MuDocument {
public:
    // No document when MuPDF cannot open the data.
    static std::shared_ptr<MuDocument> open(const QByteArray& data);
    ~MuDocument();

    MuDocument(const MuDocument&) = delete;
    MuDocument& operator=(const MuDocument&) = delete;

    int pageCount() const;

    // The page drawn on white at `dpi` as RGB, with the page's own rotation applied;
    // a null image when the page cannot be rendered.
    QImage render(int pageIndex, double dpi) const;

private:
    MuDocument(QByteArray data, fz_document* doc);

    QByteArray m_data;  // MuPDF reads from these bytes for the document's whole life
    fz_document* m_doc = nullptr;
    mutable std::mutex m_lock;
};

}  // namespace Platform
