/*
 * Serves page pictures from a cache keyed by page object and has the renderer draw those not there
 * yet. Two lists hold what is still waiting: m_shown, replaced by each setShown(), and m_asked,
 * which thumbnail() adds to for other pages. ask() hands both to the renderer as one ranked list,
 * and arrived() strikes a finished request from both, stores its picture if there is one and tells
 * the listeners.
 */
#include "PDFAndThumbnails/Rendering/PageThumbnails.h"

#include <algorithm>
#include <unordered_set>

PageThumbnails::PageThumbnails(QSize size, QObject* parent)
    : QObject(parent), m_size(size), m_renderer(this) {
    connect(&m_renderer, &PageRenderer::rendered, this, &PageThumbnails::arrived);
}

PageThumbnails::~PageThumbnails() { m_renderer.cancelAll(); }

QImage PageThumbnails::thumbnail(const std::shared_ptr<const Platform::PDFPage>& page,
                                 double devicePixelRatio) {
    if (!page) return {};
    const PageRenderer::Request request = PageRenderer::fitting(page, m_size, devicePixelRatio);
    // A cached picture counts only at exactly the scale asked for; one drawn at another scale is
    // requested anew.
    if (const PageImageCache::Images* images = m_cache.find(page.get()))
        if (!images->full.isNull() && images->fullScale == request.scale) return images->full;
    const auto same = [&request](const PageRenderer::Request& r) { return r == request; };
    if (std::none_of(m_shown.begin(), m_shown.end(), same) &&
        std::none_of(m_asked.begin(), m_asked.end(), same)) {
        m_asked.push_back(request);
        constexpr size_t kWaiting = 64;
        // The oldest request gives way: with 64 waiting, a 65th pushes out the one at the front.
        if (m_asked.size() > kWaiting) m_asked.erase(m_asked.begin());
        ask();
    }
    return {};
}

void PageThumbnails::setShown(const std::vector<std::shared_ptr<const Platform::PDFPage>>& pages,
                              double devicePixelRatio) {
    m_shown.clear();
    std::unordered_set<const Platform::PDFPage*> shown;
    for (const auto& page : pages) {
        if (!page) continue;
        shown.insert(page.get());
        const PageRenderer::Request request = PageRenderer::fitting(page, m_size, devicePixelRatio);
        const PageImageCache::Images* images = m_cache.find(page.get());
        // A cached page needs no request but is already in `shown`, so its picture still gets
        // distance 0 below.
        if (images && !images->full.isNull() && images->fullScale == request.scale) continue;
        m_shown.push_back(request);
    }
    // Thumbnails on show go last when memory runs short; the others by how long ago they
    // were shown.
    m_cache.updateDistances([&shown](const Platform::PDFPage* p) { return shown.contains(p) ? 0 : 1; });
    ask();
}

void PageThumbnails::ask() {
    std::vector<PageRenderer::Request> wanted = m_shown;
    for (const PageRenderer::Request& request : m_asked)
        if (std::find(m_shown.begin(), m_shown.end(), request) == m_shown.end())
            wanted.push_back(request);
    m_renderer.setWanted(std::move(wanted));
}

void PageThumbnails::arrived(const PageRenderer::Result& result) {
    const auto same = [&result](const PageRenderer::Request& r) { return r == result.request; };
    std::erase_if(m_shown, same);
    std::erase_if(m_asked, same);
    if (result.rendering.outcome == Platform::PDFRenderOutcome::Drawn ||
        result.rendering.outcome == Platform::PDFRenderOutcome::Expired)
        m_cache.insertFull(result.request.page, result.request.scale, result.rendering.image);
    // Failures are announced too, with nothing cached; as the request has left m_asked, another
    // thumbnail() call for that page queues it again.
    emit thumbnailReady(result.request.page.get());
}
