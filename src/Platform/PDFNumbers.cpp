/*
 * Reads a PDF array into doubles and gives up with an empty vector at the first item that is no
 * number.
 */
#include "Platform/PDFNumbers.h"

namespace Platform {

std::vector<double> pdfNumbers(QPDFObjectHandle array) {
    std::vector<double> result;
    if (!array.isArray()) return result;
    for (QPDFObjectHandle item : array.aitems()) {
        if (!item.isNumber()) return {};
        result.push_back(item.getNumericValue());
    }
    return result;
}

}  // namespace Platform
