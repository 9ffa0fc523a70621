#pragma once

#include "PDFAndThumbnails/PDFView/PDFView.h"
#include "SmartPDF/SmartPDFDocument.h"

#include <QByteArray>
#include <QSizeF>
#include <QString>

#include <memory>
#include <vector>

namespace fixtures {

// Pages of the given sizes, each with a blue 40-point square 20 points from its top left
// corner, on white.
QByteArray squaresPdf(const std::vector<QSizeF>& sizes);
std::shared_ptr<SmartPDFDocument> squaresDocument(const std::vector<QSizeF>& sizes);

// Three letter pages; the first has four links: to the third page at (100, 600)-(300, 700),
// to https://example.com/quillo at (100, 400)-(300, 500), to mailto:help@example.com at
// (100, 300)-(300, 350) and to file:///etc/passwd at (100, 200)-(300, 250).
QByteArray linksPdf();

// A page that cannot be drawn: it has a size but nothing to draw it from.
std::shared_ptr<Platform::PDFPage> undrawablePage(QSizeF size);

// Runs the event loop until the view has drawn what it shows (or the time is up).
bool waitForRendering(PDFView& view, int timeoutMs = 20000);

// The colour of the view's screen at a viewport point.
QColor shownColour(PDFView& view, QPoint viewportPoint);

// Where a point of a page (PDF space) is shown in the view.
QPoint viewportPointOfPage(const PDFView& view, int index, QPointF pagePoint);

}  // namespace fixtures
