#pragma once

#include "Platform/PDFPage.h"

#include <QImage>
#include <QRect>

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

// Renderings of pages, kept to be shown again. Each view (and the thumbnail list) has a cache
// of its own; together they stay within one memory cap, the setting "QZPDFCacheMegabytes".
// When an insertion goes beyond it, whole pages are dropped, farthest from their view first
// (their owner tells each page's distance), the least recently shown first among equals.
//
// A page keeps one rendering of its whole box and, when it is shown larger than a whole
// bitmap may be, tiles of the part on show. Entries are known by the page object: a page that
// was replaced by another one has no entry, and one whose rotation changed is stale.
// Main thread only.
class PageImageCache {
public:
    struct Tile {
        double scale = 0;
        QRect clip;  // pixels of the whole bitmap at `scale`
        QImage image;
    };
    struct Images {
        std::weak_ptr<const Platform::PDFPage> page;
        int rotation = 0;
        QImage full;
        double fullScale = 0;  // pixels per point of `full`
        std::vector<Tile> tiles;
        int distance = 0;
        std::uint64_t lastUse = 0;
    };

    PageImageCache();
    ~PageImageCache();
    PageImageCache(const PageImageCache&) = delete;
    PageImageCache& operator=(const PageImageCache&) = delete;

    // The cap in bytes, read from the settings at each use (256 MB when absent).
    static std::int64_t capBytes();
    // All caches together, now and at most since the last reset.
    static std::int64_t totalBytes();
    static std::int64_t peakBytes();
    static void resetPeakBytes();

    std::int64_t bytes() const { return m_bytes; }
    int pageCount() const { return int(m_pages.size()); }

    // The page's renderings when they are of this page object at its present rotation; a
    // stale entry is dropped. Marks the entry as used.
    const Images* find(const Platform::PDFPage* page);

    // A new whole rendering replaces the page's former one, and the tiles no sharper than it.
    void insertFull(const std::shared_ptr<const Platform::PDFPage>& page, double scale, QImage image);
    // A tile joins those of its scale; tiles of other scales go.
    void insertTile(const std::shared_ptr<const Platform::PDFPage>& page, double scale,
                    const QRect& clip, QImage image);

    // Drops the page's tiles (a whole rendering as sharp as they were has come).
    void removeTiles(const Platform::PDFPage* page);
    // Sets each page's distance from the view; pages given -1 are dropped.
    void updateDistances(const std::function<int(const Platform::PDFPage*)>& distance);
    void remove(const Platform::PDFPage* page);
    void clear();

private:
    Images& entry(const std::shared_ptr<const Platform::PDFPage>& page);
    void add(std::int64_t bytes);
    static void enforceCap(const PageImageCache* inserting, const Platform::PDFPage* keep);

    std::unordered_map<const Platform::PDFPage*, Images> m_pages;
    std::int64_t m_bytes = 0;
};
