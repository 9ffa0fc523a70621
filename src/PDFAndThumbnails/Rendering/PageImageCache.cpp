/*
 * Keeps page bitmaps per cache, while one registry shared by all caches adds up their bytes and
 * lets one cache's insertion evict pages of another. An insertion gets or creates the page's
 * entry, changes its images, books the difference in bytes and then enforces the cap. Lookups and
 * insertions first throw out an entry whose page object is gone or has been rotated. Any change to
 * an entry's images has to be booked through add(), or the totals drift from what is held.
 */
#include "PDFAndThumbnails/Rendering/PageImageCache.h"

#include "Platform/SettingsKeys.h"
#include "Platform/UserDefaults.h"

#include <algorithm>
#include <limits>

namespace {

// Holds plain pointers, valid because a cache enlists in its constructor, leaves in its destructor
// and cannot be copied. The clock is shared so that lastUse values of different caches can be
// compared.
struct Registry {
    std::vector<PageImageCache*> caches;
    std::int64_t total = 0;
    std::int64_t peak = 0;
    std::uint64_t clock = 0;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

std::int64_t entryBytes(const PageImageCache::Images& images) {
    std::int64_t sum = images.full.sizeInBytes();
    for (const PageImageCache::Tile& tile : images.tiles) sum += tile.image.sizeInBytes();
    return sum;
}

}  // namespace

PageImageCache::PageImageCache() { registry().caches.push_back(this); }

PageImageCache::~PageImageCache() {
    // Gives this cache's bytes back to the shared total; otherwise they would count against the
    // cap of the remaining caches for good.
    clear();
    auto& caches = registry().caches;
    caches.erase(std::remove(caches.begin(), caches.end(), this), caches.end());
}

std::int64_t PageImageCache::capBytes() {
    const std::int64_t megabytes =
        Platform::UserDefaults::standard()
            .integerValue(Platform::SettingsKey::QZPDFCacheMegabytes)
            .value_or(Platform::SettingsKey::QZPDFCacheMegabytesFallback);
    // Shifting by 20 turns megabytes into bytes: 256 gives 268435456. A setting of zero or less
    // counts as 1 MB.
    return std::max<std::int64_t>(megabytes, 1) << 20;
}

std::int64_t PageImageCache::totalBytes() { return registry().total; }
std::int64_t PageImageCache::peakBytes() { return registry().peak; }
void PageImageCache::resetPeakBytes() { registry().peak = registry().total; }

void PageImageCache::add(std::int64_t bytes) {
    m_bytes += bytes;
    registry().total += bytes;
}

const PageImageCache::Images* PageImageCache::find(const Platform::PDFPage* page) {
    auto it = m_pages.find(page);
    if (it == m_pages.end()) return nullptr;
    // The map key is a bare address, which a new page may reuse after the old one is freed; the
    // weak pointer tells the two apart.
    std::shared_ptr<const Platform::PDFPage> alive = it->second.page.lock();
    if (alive.get() != page || alive->rotation() != it->second.rotation) {
        remove(page);
        return nullptr;
    }
    it->second.lastUse = ++registry().clock;
    return &it->second;
}

PageImageCache::Images& PageImageCache::entry(const std::shared_ptr<const Platform::PDFPage>& page) {
    auto it = m_pages.find(page.get());
    if (it != m_pages.end()) {
        std::shared_ptr<const Platform::PDFPage> alive = it->second.page.lock();
        if (alive != page || page->rotation() != it->second.rotation) {
            remove(page.get());
            it = m_pages.end();
        }
    }
    if (it == m_pages.end()) {
        Images fresh;
        // Distance starts at 0, so a new page ranks among the nearest until the owner next calls
        // updateDistances().
        fresh.page = page;
        fresh.rotation = page->rotation();
        it = m_pages.emplace(page.get(), std::move(fresh)).first;
    }
    it->second.lastUse = ++registry().clock;
    return it->second;
}

void PageImageCache::insertFull(const std::shared_ptr<const Platform::PDFPage>& page, double scale,
                                QImage image) {
    if (!page || image.isNull()) return;
    Images& images = entry(page);
    // Measured before the change so that only the difference is booked: a 40 MB rendering replaced
    // by one of 10 MB, with 5 MB of tiles dropped, books -35 MB.
    const std::int64_t before = entryBytes(images);
    images.full = std::move(image);
    images.fullScale = scale;
    // Tiles no sharper than the new whole rendering are of no more use.
    std::erase_if(images.tiles, [scale](const Tile& t) { return t.scale <= scale; });
    add(entryBytes(images) - before);
    enforceCap(this, page.get());
}

void PageImageCache::insertTile(const std::shared_ptr<const Platform::PDFPage>& page, double scale,
                                const QRect& clip, QImage image) {
    if (!page || image.isNull()) return;
    Images& images = entry(page);
    const std::int64_t before = entryBytes(images);
    // Scales are compared exactly, so tiles stay together only when the caller passes the
    // identical value; a tile with the same clip is replaced, not doubled.
    std::erase_if(images.tiles,
                  [&](const Tile& t) { return t.scale != scale || t.clip == clip; });
    images.tiles.push_back({scale, clip, std::move(image)});
    add(entryBytes(images) - before);
    enforceCap(this, page.get());
}

void PageImageCache::removeTiles(const Platform::PDFPage* page) {
    auto it = m_pages.find(page);
    if (it == m_pages.end() || it->second.tiles.empty()) return;
    const std::int64_t before = entryBytes(it->second);
    it->second.tiles.clear();
    add(entryBytes(it->second) - before);
}

void PageImageCache::updateDistances(const std::function<int(const Platform::PDFPage*)>& distance) {
    // Collected first, since erasing inside the loop would invalidate its iterator. The callback
    // may be handed the address of a page that no longer exists, so it can compare the pointer but
    // not follow it.
    std::vector<const Platform::PDFPage*> gone;
    for (auto& [page, images] : m_pages) {
        images.distance = distance(page);
        if (images.distance < 0) gone.push_back(page);
    }
    for (const Platform::PDFPage* page : gone) remove(page);
}

void PageImageCache::remove(const Platform::PDFPage* page) {
    auto it = m_pages.find(page);
    if (it == m_pages.end()) return;
    // Booked before the erase, while the images can still be measured.
    add(-entryBytes(it->second));
    m_pages.erase(it);
}

void PageImageCache::clear() {
    add(-m_bytes);
    m_pages.clear();
}

// Drops pages of any cache until all fit under the cap. The page just inserted goes last:
// when it alone is beyond the cap, it stays, since it is what is on show.
void PageImageCache::enforceCap(const PageImageCache* inserting, const Platform::PDFPage* keep) {
    Registry& r = registry();
    const std::int64_t cap = capBytes();
    // Each pass scans all caches and drops one page. With distances 3, 5, 5 and last uses 9, 7, 4,
    // the page last used at 4 goes first, then the one at 7.
    while (r.total > cap) {
        PageImageCache* victimCache = nullptr;
        const Platform::PDFPage* victim = nullptr;
        int farthest = -1;
        std::uint64_t oldest = std::numeric_limits<std::uint64_t>::max();
        for (PageImageCache* cache : r.caches) {
            for (const auto& [page, images] : cache->m_pages) {
                // Both must match: the same page held by another cache can still be dropped.
                if (cache == inserting && page == keep) continue;
                if (images.distance > farthest ||
                    (images.distance == farthest && images.lastUse < oldest)) {
                    farthest = images.distance;
                    oldest = images.lastUse;
                    victimCache = cache;
                    victim = page;
                }
            }
        }
        if (!victimCache) break;
        victimCache->remove(victim);
    }
    // Taken after eviction, so the brief excess during an insertion does not show in the peak.
    r.peak = std::max(r.peak, r.total);
}
