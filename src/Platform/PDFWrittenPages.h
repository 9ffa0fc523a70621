#pragma once

#include <qpdf/QPDFObjectHandle.hh>

#include <QTransform>

#include <map>

namespace Platform {

// Where a page of a source went in the document being written.
struct PDFWrittenPage {
    QPDFObjectHandle page;  // the written page
    QTransform toPage;      // from the source page's space to the written page's
    bool image = false;     // the written page shows an image of the source page
};

// The pages of one source in the document being written, by their page objects in the source
// (the first written page of a source page that was written more than once).
using PDFWrittenPages = std::map<QPDFObjGen, PDFWrittenPage>;

}  // namespace Platform
