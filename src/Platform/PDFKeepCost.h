#pragma once

#include <qpdf/QPDF.hh>

#include <cstdint>
#include <vector>

namespace Platform {

// What keeping each page of a document costs in bytes of a document written with its other
// pages: the page's own objects (its dictionary, content streams) plus its share of what it
// uses with other pages: an object reached by k pages counts 1/k on each, and an object a
// page reaches twice counts once. Streams count their encoded data (unfiltered ones as the
// writer would compress them), other objects their syntax. Pages, page tree nodes and what is
// reached only through /Parent or /P are not counted. `text` is the part of it that the page's
// text costs: its content streams and its fonts (what a page showing an image of it still
// carries when it keeps the page's own text). One entry per page, in page order.
struct PDFPageCost {
    std::int64_t keep = 0;
    std::int64_t text = 0;
};
std::vector<PDFPageCost> keepCosts(QPDF& pdf);

}  // namespace Platform
