/*
 * Computes the matrix from a page's own space to the place its rendering takes on another page:
 * the media box is turned and moved to the origin, then scaled, then shifted.
 */
#include "Platform/PDFPageOrigin.h"

#include <QRectF>

namespace Platform {

QTransform imageTransform(const QRectF& media, int rotation, const QRectF& imageMedia) {
    const double x0 = media.left(), y0 = media.top(), w = media.width(), h = media.height();
    // Quarter turns clockwise, as the page is shown; y upwards.
    QTransform turn;
    double shownW = w, shownH = h;
    switch (((rotation % 360) + 360) % 360) {
    case 90:
        // The new x is y - y0 and the new y is w + x0 - x: the lower left corner of a 612 x 792
        // box goes to (0, 612), the upper left of the 792 x 612 result.
        turn = QTransform(0, -1, 1, 0, -y0, w + x0);
        shownW = h, shownH = w;
        break;
    case 180: turn = QTransform(-1, 0, 0, -1, w + x0, h + y0); break;
    case 270:
        turn = QTransform(0, 1, -1, 0, h + y0, -x0);
        shownW = h, shownH = w;
        break;
    default: turn = QTransform(1, 0, 0, 1, -x0, -y0); break;
    }
    // An empty media box gives no size to divide by.
    if (shownW <= 0 || shownH <= 0) return turn;
    return turn * QTransform::fromScale(imageMedia.width() / shownW, imageMedia.height() / shownH) *
           QTransform::fromTranslate(imageMedia.left(), imageMedia.top());
}

}  // namespace Platform
