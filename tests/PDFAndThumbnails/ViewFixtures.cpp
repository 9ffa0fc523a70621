/*
 * Builds small PDFs in memory and reads back what a PDF view shows of them. The builders give
 * bytes, documents or single pages; once a view holds them, a test waits for the rendering, maps a
 * page point to a viewport point and samples the colour there. The wait has to come before the
 * sampling, because the view draws from the event loop.
 */
#include "ViewFixtures.h"

#include "support/PdfBuilder.h"
#include "support/PumpEvents.h"

#include <QImage>
#include <QPixmap>

namespace fixtures {

QByteArray squaresPdf(const std::vector<QSizeF>& sizes) {
    PdfBuilder builder;
    for (const QSizeF& size : sizes) {
        // PDF y grows upwards and "re" takes the lower left corner, so a 40-point square 20 points
        // below the top starts at height - 60: 732 on a 792-point page.
        const std::string top = std::to_string(size.height() - 60);
        builder.addPage(size.width(), size.height(), "0 0 1 rg 20 " + top + " 40 40 re f");
    }
    return builder.bytes();
}

std::shared_ptr<SmartPDFDocument> squaresDocument(const std::vector<QSizeF>& sizes) {
    return SmartPDFDocument::initWithData(squaresPdf(sizes));
}

QByteArray linksPdf() {
    PdfBuilder builder;
    for (int i = 0; i < 3; ++i) builder.addPage(612, 792, "0 0 1 rg 20 732 40 40 re f");
    QPDF& pdf = builder.pdf();
    std::vector<QPDFObjectHandle> pages = pdf.getAllPages();
    const auto link = [&pdf](const std::string& rect, QPDFObjectHandle target) {
        QPDFObjectHandle annot = QPDFObjectHandle::parse(
            "<< /Type /Annot /Subtype /Link /Border [0 0 0] /Rect " + rect + " >>");
        // An array is an explicit destination and belongs under /Dest; the URI dictionaries are
        // actions and belong under /A.
        if (target.isArray())
            annot.replaceKey("/Dest", target);
        else
            annot.replaceKey("/A", target);
        return pdf.makeIndirectObject(annot);
    };
    const auto uri = [](const std::string& address) {
        return QPDFObjectHandle::parse("<< /S /URI /URI (" + address + ") >>");
    };
    QPDFObjectHandle toThird = QPDFObjectHandle::newArray();
    toThird.appendItem(pages[2]);
    toThird.appendItem(QPDFObjectHandle::newName("/Fit"));
    QPDFObjectHandle annots = QPDFObjectHandle::newArray();
    annots.appendItem(link("[100 600 300 700]", toThird));
    annots.appendItem(link("[100 400 300 500]", uri("https://example.com/quillo")));
    annots.appendItem(link("[100 300 300 350]", uri("mailto:help@example.com")));
    annots.appendItem(link("[100 200 300 250]", uri("file:///etc/passwd")));
    pages[0].replaceKey("/Annots", annots);
    return builder.bytes();
}

std::shared_ptr<Platform::PDFPage> undrawablePage(QSizeF size) {
    Platform::PDFPageContent content;
    content.boxes.fill(QRectF(QPointF(0, 0), size));
    return std::make_shared<Platform::PDFPage>(content);
}

bool waitForRendering(PDFView& view, int timeoutMs) {
    // The view asks for its renderings from the event loop: at least one turn first.
    drainEvents();
    return pumpEventsUntil([&view] { return !view.isRendering(); }, timeoutMs);
}

QColor shownColour(PDFView& view, QPoint viewportPoint) {
    const QImage shown = view.viewport()->grab().toImage();
    // The grab is in device pixels: at a ratio of 2, viewport point (10, 30) is pixel (20, 60).
    return shown.pixelColor(viewportPoint * shown.devicePixelRatio());
}

QPoint viewportPointOfPage(const PDFView& view, int index, QPointF pagePoint) {
    const auto page = view.page(index);
    // The index must be that of a page in the view, as the page is used unchecked.
    const QTransform t = PDFView::pageTransform(
        page->boundsForBox(Platform::PDFDisplayBox::CropBox), page->rotation(), view.pageRect(index));
    return t.map(pagePoint).toPoint();
}

}  // namespace fixtures
