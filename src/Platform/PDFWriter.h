#pragma once

#include <QByteArray>
#include <QVariantMap>

#include <memory>
#include <vector>

namespace Platform {

class PDFPage;
class PDFSource;

// Writes pages from any number of sources into one new PDF with qpdf: each page as it draws
// itself (its content, then what it draws over it, its rotation and boxes), with what it
// uses (resources, annotations); what pages of one source share is written once. A page's
// links lead to the written pages of their targets (links to pages not written are left
// out). With a `catalog` source (the document the pages were read from), the document also
// keeps what that source's catalog holds (see carryCatalog). Streams are compressed and
// objects packed into object streams. Empty on failure.
QByteArray writePDF(const std::vector<std::shared_ptr<const PDFPage>>& pages,
                    const QVariantMap& info,
                    const std::shared_ptr<PDFSource>& catalog = nullptr);

}  // namespace Platform
