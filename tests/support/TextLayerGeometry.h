#pragma once

#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <vector>

class SmartPDFPage;

namespace fixtures {

// From page space (points, y upwards) to the page as shown (points, origin top left), for the
// page's own rotation.
QTransform shownFromPage(const SmartPDFPage& page);

// Centres of the characters of the first `word` in the page's text, on the page as shown;
// empty when the text lacks the word.
std::vector<QPointF> shownCharacters(const SmartPDFPage& page, const QString& word);

// Where the ink of a word of an image `imageHeight` pixels high lies when the page made from
// the image (at `scale` points per pixel) is shown turned a quarter right, in points, with
// `margin` points around it.
QRectF inkShownTurnedRight(const QRect& box, int imageHeight, double scale, double margin = 2);

}  // namespace fixtures
