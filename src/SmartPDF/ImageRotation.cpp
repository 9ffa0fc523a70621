/*
 * Reduces an angle to a signed count of quarter turns, maps that to an EXIF orientation and
 * transforms the bitmap by it, printing each step. A null bitmap, before or after the transform,
 * gives the input image back.
 */
#include "SmartPDF/ImageRotation.h"

#include <QTransform>

#include <cstdio>
#include <string>

namespace {

void printLine(const std::string& line) {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

// The bitmap shown as EXIF orientation 6 (a quarter turn clockwise), 8 (counter-clockwise) or
// 3 (half a turn) asks.
QImage applyOrientation(const QImage& bitmap, int orientation) {
    const int angle = orientation == 6 ? 90 : orientation == 8 ? 270 : 180;
    return bitmap.transformed(QTransform().rotate(angle));
}

}  // namespace

Platform::Image rotated(const Platform::Image& image, int degrees) {
    // The remainder keeps its sign and the division drops the rest: 450 gives 1, -90 gives -1, 135
    // gives 1, and 45 gives 0, so no turn.
    const int q = (degrees % 360) / 90;
    printLine("level " + std::to_string(q));
    if (q == 0) return image;

    int orientation = 0;
    if (q == 1 || q == -3) {
        printLine("right");
        orientation = 6;
    } else if (q == 3 || q == -1) {
        printLine("left");
        orientation = 8;
    } else {
        printLine("down");
        orientation = 3;
    }
    printLine("orientation " + std::to_string(orientation));

    const QImage bitmap = image.bitmap();
    if (bitmap.isNull()) return image;
    QImage turned = applyOrientation(bitmap, orientation);
    if (turned.isNull()) return image;
    // One point per pixel, so the result measures 72 dpi whatever the input had.
    const QSizeF points(turned.width(), turned.height());
    return Platform::Image(turned, points);
}
