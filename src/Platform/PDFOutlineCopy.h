#pragma once

#include <qpdf/QPDF.hh>

namespace Platform {

class PDFDestinations;

// A new outline in `out` made from the source's outline dictionary `outlines`: each entry
// whose destination leads to a written page points at it; an entry that leads to a page not
// written is left out and its entries take its place under its parent; entries without a
// destination (headings) and with actions of other kinds stay. Open and closed entries stay
// so. An entry reached twice (a loop) ends the list it is met in. Null when nothing is left.
QPDFObjectHandle copiedOutline(QPDF& out, QPDFObjectHandle outlines, PDFDestinations& destinations,
                               bool withStructure);

}  // namespace Platform
