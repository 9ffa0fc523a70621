/*
 * Passes a cancel request to a running rasteriser through a flag it polls, and turns box sizes
 * into pixel sizes.
 */
#include "Platform/PDFRendering.h"

#include <algorithm>
#include <cmath>

namespace Platform {

void PDFRenderCancel::cancel() {
    std::lock_guard guard(m_lock);
    m_cancelled = true;
    if (m_abort) __atomic_store_n(m_abort, 1, __ATOMIC_RELAXED);
}

bool PDFRenderCancel::isCancelled() const {
    std::lock_guard guard(m_lock);
    return m_cancelled;
}

void PDFRenderCancel::attach(int* abort) {
    std::lock_guard guard(m_lock);
    m_abort = abort;
    if (m_cancelled && m_abort) __atomic_store_n(m_abort, 1, __ATOMIC_RELAXED);
}

// Takes the same lock as cancel, so once this returns no late cancel writes through the pointer
// and the flag may go away.
void PDFRenderCancel::detach() {
    std::lock_guard guard(m_lock);
    m_abort = nullptr;
}

QSize renderedPixelSize(const QSizeF& size, double scale) {
    const auto side = [scale](double points) {
        const double pixels = std::round(points * scale);
        // Clamped before the cast so that it fits an int; 0.2 pixels gives 1, and so does an
        // infinite or NaN side.
        return std::isfinite(pixels) ? int(std::clamp(pixels, 1.0, 1e9)) : 1;
    };
    return QSize(side(size.width()), side(size.height()));
}

}  // namespace Platform
