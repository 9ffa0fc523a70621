/*
 * Fills a box and converts a complete one to a rectangle.
 */
#include "SmartPDF/SmartFoundBox.h"

SmartFoundBox::SmartFoundBox(double x, double y, double w, double h) : x(x), y(y), w(w), h(h) {}

std::optional<QRectF> SmartFoundBox::rect() const {
    // Tests presence, not value: a coordinate of 0 counts.
    if (!x || !y || !w || !h) return std::nullopt;
    return QRectF(*x, *y, *w, *h);
}
