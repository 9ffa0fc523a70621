#pragma once

#include "PDFAndThumbnails/Rendering/PageImageCache.h"
#include "PDFAndThumbnails/Rendering/PageRenderer.h"

#include <QImage>
#include <QObject>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

// The thumbnails of the list's pages: each drawn once on the rendering threads, its media box
// fitted into the thumbnail square at the screen's pixel density, and kept by page object in
// a cache that shares the memory cap of every view's renderings. A page rebuilt from its
// record is a new object, so it is drawn anew; an unchanged page is not drawn again while its
// thumbnail is kept. A page that cannot be drawn is not tried again. Main thread only.
class SmartThumbnailRenderer : public QObject {
    Q_OBJECT
public:
    using PagePtr = std::shared_ptr<const Platform::PDFPage>;

    explicit SmartThumbnailRenderer(QObject* parent = nullptr);
    ~SmartThumbnailRenderer() override;

    // The page's thumbnail; null until it is drawn (or when it cannot be).
    QImage thumbnail(const Platform::PDFPage* page);

    // The pages to have thumbnails of, first things first; what was asked before and is not
    // asked now is dropped or stopped. `distance` tells for each kept page how far it is from
    // what is shown (-1 for a page no longer listed), so that the cache drops far ones first.
    void setWanted(const std::vector<PagePtr>& pages,
                   const std::function<int(const Platform::PDFPage*)>& distance);

    // Pixels per logical pixel of the thumbnails; a change draws them again as they are asked.
    void setDevicePixelRatio(double ratio);
    double devicePixelRatio() const { return m_ratio; }

    // For tests and benchmarks.
    PageRenderer& renderer() { return m_renderer; }
    PageImageCache& cache() { return m_cache; }
    bool isRendering() const { return m_renderer.pendingCount() > 0; }

signals:
    // A thumbnail is ready (or the page cannot be drawn and keeps the placeholder).
    void thumbnailChanged(const Platform::PDFPage* page);
    // Nothing more is being drawn.
    void idle();

private:
    void arrived(const PageRenderer::Result& result);
    bool hasFailed(const Platform::PDFPage* page) const;

    PageRenderer m_renderer;
    PageImageCache m_cache;
    double m_ratio = 1;
    std::unordered_map<const Platform::PDFPage*, std::weak_ptr<const Platform::PDFPage>> m_failed;
};
