#pragma once

#include <qpdf/QPDFObjectHandle.hh>

#include <vector>

namespace Platform {

// The numbers of a PDF array (a /Rect, a /Matrix); none when it is no array or holds anything
// but numbers, so that a malformed entry is never read half.
std::vector<double> pdfNumbers(QPDFObjectHandle array);

}  // namespace Platform
