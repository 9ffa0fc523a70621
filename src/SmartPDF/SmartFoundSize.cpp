/*
 * Turns a QSizeF into two optional numbers and back, width first.
 */
#include "SmartPDF/SmartFoundSize.h"

SmartFoundSize::SmartFoundSize(const QSizeF& size) : h(size.height()), w(size.width()) {}

std::optional<QSizeF> SmartFoundSize::size() const {
    if (!w || !h) return std::nullopt;
    return QSizeF(*w, *h);
}
