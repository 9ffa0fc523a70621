#pragma once

#include <cstddef>

class QPDF;

namespace Platform {

// Makes identical objects of `pdf` one object, so that what several sources (or several copies
// of one page) repeat is written once: streams whose dictionaries (but for /Length) and
// encoded data are equal, then arrays and dictionaries equal once their references point at
// the kept objects, round after round until nothing more merges. Every reference to a merged
// object (in the trailer and in every object, nested ones included) is pointed at the kept
// one. Pages, page tree nodes, the catalog, annotations and other objects whose identity means
// something are never merged. Answers how many objects were merged away.
std::size_t mergeDuplicateObjects(QPDF& pdf);

}  // namespace Platform
