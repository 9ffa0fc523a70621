// PDF data as a document is read: every page's text, its images (found, decoded and made
// into images) and a rendering at 36 dpi. The engine's own limits bound each step: MuPDF's
// work on a page stops at the page deadline, bitmaps beyond the largest size are refused.
#include "FuzzTargets.h"
#include "SmartPDF/SmartFoundDocument.h"
#include "SmartPDF/SmartPDFDocument.h"
#include "SmartPDF/SmartPDFPage.h"

namespace fuzz {

void readPdf(const QByteArray& data) {
    const std::shared_ptr<SmartPDFDocument> document = SmartPDFDocument::initWithData(data);
    if (!document) return;
    // The export root reads every page's own words and the document's attributes.
    (void)document->foundDocument();
    for (const std::shared_ptr<SmartPDFPage>& page : document->smartPages()) {
        (void)page->string();
        (void)page->extractImages();
        (void)page->rasterize(36);
    }
}

}  // namespace fuzz
