#pragma once

#include <QRectF>

#include <optional>

// A rectangle on a found page: origin at the page's top-left corner, y growing downwards, in
// the units of the page's size. Any value may be absent.
struct SmartFoundBox {
    std::optional<double> x;
    std::optional<double> y;
    std::optional<double> w;
    std::optional<double> h;

    SmartFoundBox() = default;
    // All four present.
    SmartFoundBox(double x, double y, double w, double h);

    // The rectangle with origin (x, y) and size (w, h) when all four are present; nothing
    // otherwise. No flipping or scaling: the text layer does that.
    std::optional<QRectF> rect() const;
};
