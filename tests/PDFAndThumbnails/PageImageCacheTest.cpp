/*
 * Checks how a page image cache counts its bytes, evicts and forgets entries. The fixture stores a
 * cap of one megabyte in the user defaults, the tests insert bitmaps of known size, and lookups by
 * page pointer show which entries survived. Cap, total and peak are static, so two caches in one
 * test compete for the same room.
 */
#include "PDFAndThumbnails/Rendering/PageImageCache.h"
#include "Platform/SettingsKeys.h"
#include "Platform/UserDefaults.h"

#include <gtest/gtest.h>

namespace {

// Each call makes a new object, so pages of equal content still count as different keys.
std::shared_ptr<Platform::PDFPage> blankPage() {
    Platform::PDFPageContent content;
    content.boxes.fill(QRectF(0, 0, 100, 100));
    return std::make_shared<Platform::PDFPage>(content);
}

// 360 000 bytes: two fit under a cap of one megabyte, three do not.
QImage bitmap() { return QImage(300, 300, QImage::Format_RGB32); }

class PageImageCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::UserDefaults::standard().setInteger(1, Platform::SettingsKey::QZPDFCacheMegabytes);
        // The peak is shared by the whole process; without the reset, one reached in an earlier
        // test could fail the check against this small cap.
        PageImageCache::resetPeakBytes();
    }
    void TearDown() override {
        Platform::UserDefaults::standard().removeObject(Platform::SettingsKey::QZPDFCacheMegabytes);
    }
};

}  // namespace

TEST_F(PageImageCacheTest, TheCapIsASettingOf256MegabytesByDefault) {
    EXPECT_EQ(PageImageCache::capBytes(), std::int64_t(1) << 20);
    Platform::UserDefaults::standard().removeObject(Platform::SettingsKey::QZPDFCacheMegabytes);
    EXPECT_EQ(PageImageCache::capBytes(), std::int64_t(256) << 20);
}

// Beyond the cap, the page farthest from the view goes first, whichever cache holds it.
TEST_F(PageImageCacheTest, FarthestPagesAreDroppedFirstAcrossCaches) {
    PageImageCache view, thumbnails;
    auto near = blankPage(), far = blankPage(), other = blankPage();
    view.insertFull(near, 1, bitmap());
    thumbnails.insertFull(far, 1, bitmap());
    // Distances must be known before the third insertion, which brings the total to 1 080 000
    // bytes against a cap of 1 048 576. One bitmap has to go, and 5 is farther than 1.
    thumbnails.updateDistances([&](const Platform::PDFPage* p) { return p == far.get() ? 5 : 0; });
    view.updateDistances([](const Platform::PDFPage*) { return 1; });
    view.insertFull(other, 1, bitmap());
    EXPECT_EQ(thumbnails.find(far.get()), nullptr);
    EXPECT_NE(view.find(near.get()), nullptr);
    EXPECT_NE(view.find(other.get()), nullptr);
    EXPECT_LE(PageImageCache::totalBytes(), PageImageCache::capBytes());
    EXPECT_LE(PageImageCache::peakBytes(), PageImageCache::capBytes());

    // A page alone beyond the cap stays: it is the one on show.
    view.clear();
    view.insertFull(near, 1, QImage(1000, 1000, QImage::Format_RGB32));
    EXPECT_NE(view.find(near.get()), nullptr);
    view.clear();
    // The total spans both caches, so zero also confirms that the evicted thumbnail's bytes were
    // given back.
    EXPECT_EQ(PageImageCache::totalBytes(), 0);
}

TEST_F(PageImageCacheTest, EntriesBelongToThePageObjectAtItsRotation) {
    PageImageCache cache;
    auto page = blankPage();
    cache.insertFull(page, 2, QImage(10, 10, QImage::Format_RGB32));
    cache.insertTile(page, 2, QRect(0, 0, 5, 5), QImage(5, 5, QImage::Format_RGB32));
    ASSERT_NE(cache.find(page.get()), nullptr);
    EXPECT_EQ(cache.find(page.get())->tiles.size(), 1u);
    // A smaller whole rendering goes behind the tiles; a sharper one takes their place.
    cache.insertFull(page, 1, QImage(5, 5, QImage::Format_RGB32));
    EXPECT_EQ(cache.find(page.get())->tiles.size(), 1u);
    cache.insertFull(page, 3, QImage(15, 15, QImage::Format_RGB32));
    EXPECT_TRUE(cache.find(page.get())->tiles.empty());
    // Only the new image counts, 900 bytes; the earlier 400 for the whole page and 100 for the
    // tile are subtracted.
    EXPECT_EQ(cache.bytes(), 15 * 15 * 4);

    page->setRotation(90);
    // An entry made at rotation 0 no longer matches, and once the lookup has missed, its bytes are
    // released too.
    EXPECT_EQ(cache.find(page.get()), nullptr);
    EXPECT_EQ(cache.bytes(), 0);

    cache.insertFull(page, 1, QImage(10, 10, QImage::Format_RGB32));
    cache.updateDistances([](const Platform::PDFPage*) { return -1; });  // gone from the document
    EXPECT_EQ(cache.pageCount(), 0);
}
