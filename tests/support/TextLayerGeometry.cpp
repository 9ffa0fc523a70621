#include "support/TextLayerGeometry.h"

#include "SmartPDF/SmartPDFPage.h"

namespace fixtures {

QTransform shownFromPage(const SmartPDFPage& page) {
    const QRectF media = page.boundsForBox(Platform::PDFDisplayBox::MediaBox);
    const double w = media.width(), h = media.height();
    switch ((page.rotation() % 360 + 360) % 360) {
    case 90: return QTransform(0, 1, 1, 0, 0, 0);     // (x, y) -> (y, x)
    case 180: return QTransform(-1, 0, 0, 1, w, 0);   // (x, y) -> (w - x, y)
    case 270: return QTransform(0, -1, -1, 0, h, w);  // (x, y) -> (h - y, w - x)
    default: return QTransform(1, 0, 0, -1, 0, h);    // (x, y) -> (x, h - y)
    }
}

std::vector<QPointF> shownCharacters(const SmartPDFPage& page, const QString& word) {
    const qsizetype at = page.string().indexOf(word);
    std::vector<QPointF> centres;
    if (at < 0) return centres;
    const QTransform shown = shownFromPage(page);
    for (qsizetype i = at; i < at + word.size(); ++i)
        centres.push_back(shown.map(page.characterBoundsAtIndex(i).center()));
    return centres;
}

QRectF inkShownTurnedRight(const QRect& box, int imageHeight, double scale, double margin) {
    // Shown turned right, the page's point (x, y) from its top left lies at (height - y, x).
    const double height = imageHeight * scale;
    return QRectF(QPointF(height - (box.bottom() + 1) * scale, box.left() * scale),
                  QPointF(height - box.top() * scale, (box.right() + 1) * scale))
        .adjusted(-margin, -margin, margin, margin);
}

}  // namespace fixtures
