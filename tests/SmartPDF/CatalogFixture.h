#pragma once

#include "support/PdfBuilder.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <QByteArray>

#include <memory>
#include <string>
#include <vector>

// A four-page document ("P1" to "P4") with what a catalog holds beyond its pages: a nested
// outline (one entry by a named destination, one by a GoTo action, one URI entry), named
// destinations, a link on page 1 to page 4, a filled text field on page 2, page labels
// (i, ii, 1, 2), XMP metadata, a language, viewer preferences and a page mode, a structure
// tree. Parts can be spoilt to see that a save still goes through.
struct CatalogFixture {
    bool outlineLoop = false;        // the top list of the outline loops back to its start
    bool danglingDestination = false;  // one more entry leads to an object that is no page
    bool brokenMetadata = false;     // the XMP packet is not XML
    bool formLoop = false;           // the field's kids hold the field itself

    QByteArray bytes() const;
};

// An outline as lines: two blanks a level, the title, "@" and the page index (or "@-").
std::vector<std::string> outlineLines(QPDF& pdf);
// How many entries the outline has.
int outlineCount(QPDF& pdf);
// A written document read back, with the data it reads from.
struct SavedPdf {
    QByteArray data;
    QPDF pdf;
};
std::unique_ptr<SavedPdf> readPdf(const QByteArray& data);
// The index of a page object among the document's pages, -1 when it is none of them.
int pageIndex(QPDF& pdf, QPDFObjectHandle page);
