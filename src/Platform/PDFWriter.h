#pragma once

#include <QByteArray>
#include <QVariantMap>

#include <memory>
#include <vector>

namespace Platform {

class PDFPage;

// Writes pages from any number of sources into one new PDF with qpdf: each page as it draws
// itself (its content, then what it draws over it, its rotation and boxes), with what it
// uses (resources, annotations); what pages of one source share is written once. Streams are
// compressed and objects packed into object streams. Empty on failure.
QByteArray writePDF(const std::vector<std::shared_ptr<const PDFPage>>& pages,
                    const QVariantMap& info);

}  // namespace Platform
