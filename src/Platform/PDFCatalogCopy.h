#pragma once

#include <qpdf/QPDF.hh>

#include <QVariantMap>

#include <set>
#include <vector>

namespace Platform {

class PDFDestinations;

// What the document being written holds of the pages of the document it was read from.
struct PDFCatalogPages {
    // Per written page, in order: its origin's index among the source's pages, -1 for a page
    // of another source.
    std::vector<int> sourceIndexes;
    // Every written page of the source is that page object itself (none is an image of it
    // or a copy read back from other data).
    bool themselves = true;
    // Some written page of the source shows an image of it.
    bool images = false;
    // The number of pages of the source.
    int sourcePageCount = 0;
};

// Gives `out`, whose pages are written, what the source's catalog holds beyond its pages: the
// outline, the named destinations and the other name trees, the form, the page labels, the
// XMP metadata (made to agree with `info`), the language, viewer preferences, page mode and
// layout, optional content, output intents, the base URI and associated files, the open
// action when its page is written, and the structure tree
// when the source's pages are all written as themselves in their order. A part that can't be
// read is left out with a line on standard output; nothing here makes the writing fail.
// Answers whether the structure tree was kept.
bool carryCatalog(QPDF& out, QPDF& source, PDFDestinations& destinations,
                  const PDFCatalogPages& pages, const std::set<QPDFObjGen>& placedAnnotations,
                  const QVariantMap& info);

// Takes the keys into a structure tree (/StructParents, /StructParent) off the written pages
// and their annotations, for a document written without one.
void dropStructureKeys(QPDF& out);

}  // namespace Platform
