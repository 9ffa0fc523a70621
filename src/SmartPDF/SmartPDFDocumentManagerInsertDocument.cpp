// Inserting every page of another document, and the images of a sidecar document.
#include "SmartPDF/SmartPDFDocumentManager.h"

#include "Platform/Image.h"
#include "Platform/WorkerPool.h"
#include "SmartPDF/PageImages.h"
#include "SmartPDF/RunOnMain.h"
#include "SmartPDF/SmartPDFDocument.h"
#include "SmartPDF/SmartPDFOutput.h"
#include "SmartPDF/SmartPDFPage.h"

#include <algorithm>
#include <vector>

namespace {

// A bitmap of w x h pixels is shown at 0.24 points per pixel (300 dpi), truncated to whole
// points; computed in integers so that 1000 pixels give exactly 240 points.
QSizeF sidecarPointSize(int width, int height) {
    return QSizeF(double(qint64(width) * 24 / 100), double(qint64(height) * 24 / 100));
}

// The last image of the page's own image objects that can be shown; none when the page has
// none or the walk failed (then `failed` is set).
std::optional<Platform::Image> lastImage(const SmartPDFPage& page, bool& failed) {
    failed = false;
    std::optional<Platform::Image> last;
    auto report = [&last](const SmartPDF::ExtractedImage& image, const QString&) {
        if (image.kind() == SmartPDF::ExtractedImage::Kind::bitmap) {
            const SmartPDF::RawBitmap& bitmap = image.bitmap();
            QImage pixels = bitmap.toImage();
            if (pixels.isNull()) return;
            last = Platform::Image(pixels, sidecarPointSize(bitmap.width(), bitmap.height()));
        } else if (auto opened = Platform::Image::fromData(image.data())) {
            last = std::move(*opened);
        }
    };
    const std::optional<SmartPDF::PDFReadError> error = SmartPDF::forEachImage(page, report);
    if (error) {
        failed = true;
        return std::nullopt;
    }
    return last;
}

// Reads the text of every page ahead, on the engine's pool and the calling thread, so that the
// records' preparation in the main step finds it read: the main thread then only edits the
// lists.
void readTextsAhead(const SmartPDFDocument& document) {
    const std::vector<std::shared_ptr<SmartPDFPage>> pages = document.smartPages();
    const int threads = std::min<int>(8, std::max(1, int(pages.size()) / 16));
    if (threads < 2) return;
    Platform::WorkerPool::parallelFor(
        pages.size(), [&](size_t i) { pages[i]->string(); }, threads - 1);
}

}  // namespace

QStringList SmartPDFDocumentManager::insertDocument(DocumentPtr document, qint64 index) {
    SmartPDFOutput::writeLine("Insert document at: " + QString::number(index));
    QStringList ids;
    if (!document) return ids;
    if (!document->userInfo().contains(QStringLiteral("sidecar"))) readTextsAhead(*document);
    runOnMain([&] {
        const bool sidecar = document->userInfo().contains(QStringLiteral("sidecar"));
        qint64 at = index;
        {
            std::shared_lock lock(m_lock);
            if (at == -1) at = pageCountLocked();
            if (at < 0 || at > insertionLimitLocked()) {
                SmartPDFOutput::writeLine("Tried to insert a page out of index: " +
                                          QString::number(at));
                return;
            }
        }
        // Read once: inserting into our own document must not make the loop run on.
        const int count = document->pageCount();
        std::vector<PagePtr> pages;
        pages.reserve(size_t(count));
        for (int i = 0; i < count; ++i) pages.push_back(document->page(i));

        group([&] {
            qint64 position = at;
            for (const PagePtr& page : pages) {
                if (!page) continue;
                if (sidecar) {
                    bool failed = false;
                    std::optional<Platform::Image> image = lastImage(*page, failed);
                    if (failed) SmartPDFOutput::writeLine(QStringLiteral("Problem extracting images"));
                    if (image) {
                        SmartPDFPageMeta record;
                        insertImage(*image, position, record);
                        if (this->index(record.id()) != SmartPDFNotFound) {
                            ids.append(record.id());
                            ++position;
                            continue;
                        }
                        // No page could be made of the image: the page itself goes in, so
                        // that its content is not lost and the pages after it keep their place.
                    }
                }
                SmartPDFPageMeta meta;
                meta.originalPage = page;
                insert(page, position, meta);
                ids.append(meta.id());
                ++position;
            }
        });
    });
    return ids;
}

QStringList SmartPDFDocumentManager::insertDocument(DocumentPtr document) {
    return insertDocument(std::move(document), -1);
}
