#pragma once

#include "PDFAndThumbnails/Rendering/PageImageCache.h"
#include "PDFAndThumbnails/Rendering/PageRenderer.h"

#include <QImage>
#include <QObject>
#include <QSize>

#include <memory>
#include <vector>

// Thumbnails of pages for a list of them: each page's media box fitted into a square (296
// points by default) at the screen's pixel density, drawn on the rendering threads and kept
// by page object within the renderings' memory cap. A page replaced in its document is a new
// object and gets a thumbnail of its own; the others keep theirs. Main thread only.
class PageThumbnails : public QObject {
    Q_OBJECT
public:
    explicit PageThumbnails(QSize size = QSize(296, 296), QObject* parent = nullptr);
    ~PageThumbnails() override;

    QSize size() const { return m_size; }

    // The page's thumbnail when it is drawn (its device-pixel ratio set), else null: then it
    // is asked for, after the pages given to setShown(). Of pages asked for and not drawn yet,
    // the latest 64 are kept waiting; earlier ones are given up.
    QImage thumbnail(const std::shared_ptr<const Platform::PDFPage>& page, double devicePixelRatio);
    // The pages on show, first things first: drawn before any other, and kept longest.
    void setShown(const std::vector<std::shared_ptr<const Platform::PDFPage>>& pages,
                  double devicePixelRatio);

    PageRenderer& renderer() { return m_renderer; }
    PageImageCache& cache() { return m_cache; }

signals:
    // A thumbnail was drawn; thumbnail() now gives it.
    void thumbnailReady(const Platform::PDFPage* page);

private:
    void ask();
    void arrived(const PageRenderer::Result& result);

    QSize m_size;
    PageRenderer m_renderer;
    PageImageCache m_cache;
    std::vector<PageRenderer::Request> m_shown;
    std::vector<PageRenderer::Request> m_asked;
};
