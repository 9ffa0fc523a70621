/*
 * Renders each wanted page to an image and paints it on the printer, one sheet at a time. print()
 * settles the page range and the copies before the painter starts the job; the loops then send
 * every sheet through printPage. Two flags, for failure and for a stop, end the loops and decide
 * the result.
 */
#include "MainController/Print/DocumentPrinter.h"

#include "Platform/PDFDocument.h"
#include "Platform/PDFPage.h"

#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace {

// The page's size in points as it shows: the media box, turned by the page's rotation.
QSizeF shownSize(const Platform::PDFPage& page) {
    const QSizeF box = page.boundsForBox(Platform::PDFDisplayBox::MediaBox).size();
    return page.rotation() % 180 == 0 ? box : box.transposed();
}

}  // namespace

bool DocumentPrinter::print(const Platform::PDFDocument& document, QPrinter& printer,
                            QString* error, const Progress& progress) {
    const auto pages = document.pages();
    if (pages.empty()) {
        if (error) *error = QStringLiteral("the document has no pages");
        return false;
    }
    int first = 1;
    int last = int(pages.size());
    // A first page of 0 means that no range was set. An end before the start prints the start page
    // alone: in a longer document, 3 to 2 becomes 3 to 3.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(1, printer.fromPage());
        last = std::min(last, std::max(first, printer.toPage()));
    }
    // Printers that make copies themselves get one; others get the pages again.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    const bool collate = printer.collateCopies();

    QPainter painter;
    if (!painter.begin(&printer)) {
        if (error) *error = QStringLiteral("the printer cannot be started");
        return false;
    }
    const double dpi = printer.resolution();
    const QRectF area(QPointF(0, 0), printer.pageLayout().paintRectPixels(int(dpi)).size());
    bool firstSheet = true;
    auto printPage = [&](int number) -> bool {
        if (!firstSheet && !printer.newPage()) return false;
        firstSheet = false;
        const Platform::PDFPage& page = *pages[size_t(number - 1)];
        const QSizeF points = shownSize(page);
        // A page without area leaves its sheet blank and counts as printed; it must not reach the
        // divisions below.
        if (points.isEmpty()) return true;
        const QSizeF full = points * (dpi / 72.0);
        // For 612 by 792 points at 300 dpi, full is 2550 by 3300; an area of 2400 by 3150 gives a
        // scale of 0.941, so about 2400 by 3106 is drawn from a render at 282 dpi.
        const double scale =
            std::min({1.0, area.width() / full.width(), area.height() / full.height()});
        const QSizeF drawn = full * scale;
        const QImage image = page.render(std::min(dpi * scale, kMaxDpi));
        if (image.isNull()) return false;
        const QRectF target(area.center() - QPointF(drawn.width() / 2, drawn.height() / 2), drawn);
        painter.drawImage(target, image);
        return true;
    };
    const int total = (last - first + 1) * copies;
    int done = 0;
    bool ok = true;
    bool stopped = false;
    // Collated, pages 1 and 2 in two copies come out as 1 2 1 2; otherwise the innermost loop
    // gives 1 1 2 2.
    for (int pass = 0; ok && !stopped && pass < (collate ? copies : 1); ++pass)
        for (int number = first; ok && !stopped && number <= last; ++number)
            for (int copy = 0; ok && !stopped && copy < (collate ? 1 : copies); ++copy) {
                ok = printPage(number);
                stopped = progress && !progress(++done, total);
            }
    // The abort has to precede end(), which would finish the job normally.
    if (stopped) printer.abort();
    painter.end();
    if (error && !ok) *error = QStringLiteral("a page could not be printed");
    if (error && stopped) *error = QStringLiteral("stopped");
    return ok && !stopped;
}
