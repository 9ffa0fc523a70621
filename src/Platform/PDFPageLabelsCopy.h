#pragma once

#include <qpdf/QPDF.hh>

#include <vector>

namespace Platform {

// The page labels of `source` for the written pages, page i of the written document being
// page sourceIndexes[i] of the source: every page keeps its label, in the new order. Null when
// the source has none, or when a written page comes from elsewhere (-1) and so has no label
// to follow.
QPDFObjectHandle copiedPageLabels(QPDF& source, const std::vector<int>& sourceIndexes);

}  // namespace Platform
