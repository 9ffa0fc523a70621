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
// reached only through /Parent or /P are not counted. One entry per page, in page order.
std::vector<std::int64_t> keepCosts(QPDF& pdf);

}  // namespace Platform
