/*
 * Works out which listed pages still need drawing, hands them to the page renderer and files the
 * results. setWanted() leaves out pages that failed or are cached at the right scale; arrived()
 * later stores the image or notes the failure, and then signals, so that a receiver calling
 * thumbnail() finds the new image.
 */
#include "PDFAndThumbnails/Thumbnails/SmartThumbnailRenderer.h"

#include "PDFAndThumbnails/Thumbnails/SmartThumbnail.h"

namespace {

const QSize kSquare(SmartThumbnail::kSide, SmartThumbnail::kSide);

}  // namespace

SmartThumbnailRenderer::SmartThumbnailRenderer(QObject* parent) : QObject(parent) {
    connect(&m_renderer, &PageRenderer::rendered, this, &SmartThumbnailRenderer::arrived);
    connect(&m_renderer, &PageRenderer::idle, this, &SmartThumbnailRenderer::idle);
}

// Stops the work while the cache and the failure map, which are destroyed before the renderer,
// still exist.
SmartThumbnailRenderer::~SmartThumbnailRenderer() { m_renderer.cancelAll(); }

void SmartThumbnailRenderer::setDevicePixelRatio(double ratio) {
    if (ratio > 0) m_ratio = ratio;
}

QImage SmartThumbnailRenderer::thumbnail(const Platform::PDFPage* page) {
    const PageImageCache::Images* images = page ? m_cache.find(page) : nullptr;
    return images ? images->full : QImage();
}

bool SmartThumbnailRenderer::hasFailed(const Platform::PDFPage* page) const {
    auto it = m_failed.find(page);
    // A new page can get the address of a deleted one; the weak pointer tells them apart, so the
    // new page is not taken for a failed one.
    return it != m_failed.end() && it->second.lock().get() == page;
}

void SmartThumbnailRenderer::setWanted(const std::vector<PagePtr>& pages,
                                       const std::function<int(const Platform::PDFPage*)>& distance) {
    std::vector<PageRenderer::Request> wanted;
    for (const PagePtr& page : pages) {
        if (!page || hasFailed(page.get())) continue;
        PageRenderer::Request request = PageRenderer::fitting(page, kSquare, m_ratio);
        const PageImageCache::Images* images = m_cache.find(page.get());
        // After a change of pixel ratio the scales differ, so the page is asked for again; until
        // then thumbnail() returns the old image if it is still cached.
        if (images && !images->full.isNull() && images->fullScale == request.scale) continue;
        wanted.push_back(std::move(request));
    }
    m_renderer.setWanted(std::move(wanted));
    m_cache.updateDistances(distance);
    std::erase_if(m_failed, [](const auto& entry) { return entry.second.expired(); });
}

void SmartThumbnailRenderer::arrived(const PageRenderer::Result& result) {
    const PagePtr& page = result.request.page;
    if (result.rendering.outcome == Platform::PDFRenderOutcome::Drawn &&
        !result.rendering.image.isNull()) {
        m_cache.insertFull(page, result.request.scale, result.rendering.image);
    } else {
        m_failed[page.get()] = page;
    }
    emit thumbnailChanged(page.get());
}
