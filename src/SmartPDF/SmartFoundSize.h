#pragma once

#include <QSizeF>

#include <optional>

// A width and a height, for the coordinate space of a found page. Fields are declared in the
// order h, w; either may be absent.
struct SmartFoundSize {
    std::optional<double> h;
    std::optional<double> w;

    SmartFoundSize() = default;
    // Both present: w from the size's width, h from its height.
    explicit SmartFoundSize(const QSizeF& size);

    // The size when both values are present; nothing otherwise. No flipping or scaling.
    std::optional<QSizeF> size() const;
};
