#include "Kit/OCR/PageRecognition.h"

#include "Kit/VyrLog.h"
#include "Kit/OCR/VyrOCR.h"
#include "Kit/OCR/VyrOCRVision.h"
#include "Kit/OCR/VyrOCRWorkers.h"
#include "Platform/Image.h"
#include "Platform/SettingsKeys.h"
#include "Platform/UserDefaults.h"
#include "SmartPDF/SmartFoundPage.h"
#include "SmartPDF/SmartPDFDocumentManager.h"
#include "SmartPDF/SmartPDFPage.h"
#include "SmartPDF/SmartPDFPageMeta.h"

#include <algorithm>
#include <cmath>

namespace {

bool cancelled(VyrOCRProtocol* delegate) { return delegate && delegate->isCancelledOCR(); }

bool useVision() {
    return Platform::UserDefaults::standard().integerForKey(Platform::SettingsKey::OCREngine) == 1 &&
           VyrOCRVision::isAvailable();
}

// The page as the recognised image shows it: its media box turned by its own rotation and the
// record's. None for a record made from an image, whose image is the page itself.
std::optional<QSizeF> shownPageSize(const SmartPDFPageMeta& meta) {
    if (meta.originalImage || !meta.originalPage) return std::nullopt;
    const QSizeF media =
        meta.originalPage->boundsForBox(Platform::PDFDisplayBox::MediaBox).size();
    const int turn = ((meta.originalPage->rotation() + meta.rotation) % 360 + 360) % 360;
    return turn % 180 ? media.transposed() : media;
}

// A PDF page is rendered for recognition centred into a square, while the text layer spans the
// page itself: the recognition reads the page's part of the square, so that the found boxes are
// given in the page's extent (a page that isn't square would otherwise get its words stretched
// away from the ink), and the blank margins cost the engine nothing.
QRect pagePart(QSize image, QSizeF page) {
    if (image.isEmpty() || page.isEmpty()) return QRect(QPoint(0, 0), image);
    const double scale = std::min(image.width() / page.width(), image.height() / page.height());
    const int w = std::clamp(int(std::lround(page.width() * scale)), 1, image.width());
    const int h = std::clamp(int(std::lround(page.height() * scale)), 1, image.height());
    return QRect((image.width() - w) / 2, (image.height() - h) / 2, w, h);
}

}  // namespace

PageRecognition::Outcome PageRecognition::performOCR(const QString& id, VyrOCRProtocol* delegate) {
    // A busy worker from here on: its core is not lent to other pages' recognitions.
    const VyrOCRWorkers::Page busy;
    m_manager.waitUntilDone();
    const qint64 index = m_manager.index(id);
    std::optional<SmartPDFPageMeta> meta = m_manager.meta(index);
    if (!meta) {
        VYR_LOG_WARNING(QStringLiteral("Unable to get meta for %1 at %2").arg(id).arg(index));
        return Outcome::NoRecord;
    }
    VYR_LOG_INFO(QStringLiteral("Handle page %1 with %2").arg(index).arg(id));
    if (cancelled(delegate)) return Outcome::Cancelled;

    std::optional<Platform::Image> picture = meta->imageForOCR();
    const QSize pixels = picture ? picture->bitmap().size() : QSize();
    if (pixels.isEmpty()) {
        VYR_LOG_WARNING(QStringLiteral("Failed to get images for %1").arg(index));
        return Outcome::NoImage;
    }
    if (cancelled(delegate)) return Outcome::Cancelled;

    VyrOCR ocr;
    ocr.setUseVision(useVision());
    if (m_languages) ocr.setLanguages(*m_languages);
    if (m_readingDpi) ocr.setReadingResolution(*m_readingDpi);
    Platform::Image image = std::move(*picture);
    picture.reset();
    if (const std::optional<QSizeF> page = shownPageSize(*meta)) {
        // The rendering's resolution is that of the page in it.
        const QRect part = pagePart(pixels, *page);
        ocr.setRegionOfInterest(part);
        const double pointsPerPixel = page->width() / part.width();
        image = Platform::Image(image.representations().front(),
                                QSizeF(pixels.width() * pointsPerPixel, pixels.height() * pointsPerPixel));
    }
    const std::optional<VyrOCRResult> result = ocr.performWithImage(std::move(image), delegate);
    if (cancelled(delegate)) return Outcome::Cancelled;
    // Without a result there is nothing to lay over the page: it keeps the layer it has.
    const std::optional<QByteArray> json = result ? result->toJSONData() : std::nullopt;
    if (!json) {
        VYR_LOG_WARNING(QStringLiteral("No OCR result for %1").arg(index));
        return Outcome::NoResult;
    }
    VYR_LOG_INFO(QStringLiteral("OCR done, now insert page"));
    m_manager.waitUntilDone();

    // The text rotation of the image just recognised, from the rotation the copy had when the
    // image was taken: a turn made since stays the page's own rotation and turns the layer
    // with the page.
    meta->updateTextRotation();
    // Shared by both records the store makes from it, so that telling them alike is cheap.
    const Platform::SharedValue<SmartFoundPage> found = SmartFoundPage::fromJsonData(*json);
    const int textRotation = meta->textRotation;
    const bool stored = m_manager.store(id, [&](SmartPDFPageMeta& current) {
        current.foundPage = found;
        current.textRotation = textRotation;
    });
    return stored ? Outcome::Stored : Outcome::Dropped;
}
