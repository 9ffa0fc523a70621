#pragma once

#include "Platform/PDFPageContent.h"

#include <QImage>
#include <QRect>

#include <mutex>

namespace Platform {

// Stops a page rendering that runs on another thread: the rasteriser looks at the flag between
// drawing operations and gives up. One object serves one rendering at a time.
class PDFRenderCancel {
public:
    PDFRenderCancel() = default;
    PDFRenderCancel(const PDFRenderCancel&) = delete;
    PDFRenderCancel& operator=(const PDFRenderCancel&) = delete;

    // Any thread, also before the rendering starts; it cannot be taken back.
    void cancel();
    bool isCancelled() const;

    // For the rasteriser: the flag it polls while the rendering runs, set at once when the
    // rendering was cancelled before.
    void attach(int* abort);
    void detach();

private:
    mutable std::mutex m_lock;
    bool m_cancelled = false;
    int* m_abort = nullptr;
};

// How a rendering ended. A page stopped by its deadline gives what was drawn until then.
enum class PDFRenderOutcome { Drawn, Failed, Expired, Cancelled };

// What part of a page to render, and how.
struct PDFRenderOptions {
    // The box shown: its rectangle is the whole bitmap, turned by the page's rotation.
    PDFDisplayBox box = PDFDisplayBox::CropBox;
    // Pixels per point.
    double scale = 1;
    // The part of the whole bitmap to draw, in its pixels; null for all of it.
    QRect clip;
    bool antialias = true;
    PDFRenderCancel* cancel = nullptr;
};

struct PDFRendering {
    QImage image;  // null unless drawn or expired
    PDFRenderOutcome outcome = PDFRenderOutcome::Failed;
};

// The pixel size of the whole bitmap of a box of `size` points (already turned) at `scale`:
// each side rounded, at least one pixel.
QSize renderedPixelSize(const QSizeF& size, double scale);

}  // namespace Platform
