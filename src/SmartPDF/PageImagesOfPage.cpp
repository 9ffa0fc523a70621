// forEachImage over a page of the PDF layer.
#include "SmartPDF/PageImages.h"

#include "Platform/PDFPage.h"
#include "Platform/PDFSource.h"

namespace SmartPDF {

// Looks the page dictionary up in its source by object number and hands it to the overload that
// walks the dictionary.
std::optional<PDFReadError> forEachImage(const Platform::PDFPage& page, const ImageReport& report) {
    const std::shared_ptr<Platform::PDFSource>& source = page.content().source;
    if (!source) return PDFReadError::couldNotGetPageReference();
    // Held until the function returns, so the lookup and the whole walk share one lock.
    auto guard = source->lock();
    QPDFObjectHandle object;
    try {
        object = source->qpdf().getObject(page.content().object);
    } catch (const std::exception&) {
        return PDFReadError::couldNotGetPageReference();
    }
    // A dangling reference comes back from qpdf as a null object, not an exception, so it needs
    // its own test.
    if (!object.isInitialized() || object.isNull()) return PDFReadError::couldNotGetPageReference();
    return forEachImage(object, report);
}

}  // namespace SmartPDF
