// Building a page from its record, and the record-driven changes that rebuild pages.
#include "SmartPDF/SmartPDFDocumentManager.h"

#include "SmartPDF/ImageSqueeze.h"
#include "SmartPDF/PageBuildChoice.h"
#include "SmartPDF/PageSqueeze.h"
#include "SmartPDF/SmartPDFOutput.h"
#include "SmartPDF/SmartPDFPage.h"

#include <cstdio>

namespace {

using PagePtr = SmartPDFDocumentManager::PagePtr;

// The crop box of `original` as a part of the rendering of its media box (which shows the
// page turned by its rotation), in fractions of the rendering's width and height; none when
// the page shows its whole media box.
std::optional<QRectF> cropOnRendering(const SmartPDFPage& original) {
    const QRectF media = original.boundsForBox(Platform::PDFDisplayBox::MediaBox);
    const QRectF crop =
        original.boundsForBox(Platform::PDFDisplayBox::CropBox).intersected(media);
    if (media.isEmpty() || crop.isEmpty() || crop == media) return std::nullopt;
    const double w = media.width(), h = media.height();
    const QRectF r = crop.translated(-media.topLeft());
    switch (original.rotation()) {  // quarter turns clockwise, as the page is shown
    case 90: return QRectF(r.y() / h, (w - r.right()) / w, r.height() / h, r.width() / w);
    case 180: return QRectF((w - r.right()) / w, (h - r.bottom()) / h, r.width() / w, r.height() / h);
    case 270: return QRectF((h - r.bottom()) / h, r.x() / w, r.height() / h, r.width() / w);
    default: return QRectF(r.x() / w, r.y() / h, r.width() / w, r.height() / h);
    }
}

// The image page made from a PDF page: the recognised text as its layer when there is some,
// else the page's own text as the page has it, so that the image stays searchable.
PagePtr imagePageOf(const SmartPDFPageMeta& meta, const SmartImageMeta& squeezed) {
    PagePtr page = SmartPDFPage::initWithImage(squeezed.image);
    if (!page) return nullptr;
    // The image page takes the original's place: its links, form fields and outline entries,
    // and without recognised text the original's own text, as it has it (invisible).
    page->setImageOf(*meta.originalPage, !meta.foundPage);
    // The rendering holds the whole media box; the image page shows only what the original
    // page showed.
    if (std::optional<QRectF> part = cropOnRendering(*meta.originalPage)) {
        const QRectF box = page->boundsForBox(Platform::PDFDisplayBox::MediaBox);
        page->setBoundsForBox(QRectF(box.x() + part->x() * box.width(),
                                     box.y() + part->y() * box.height(),
                                     part->width() * box.width(), part->height() * box.height()),
                              Platform::PDFDisplayBox::CropBox);
    }
    // The rendering already shows the original page turned by its own rotation.
    page->setTextRotation(meta.textRotation - meta.originalPageRotation);
    if (meta.foundPage)
        page->setFoundPage(meta.foundPage);
    else  // its words, which the carried text shows
        page->setFoundPageInContent(meta.originalPage->foundPageFromText());
    return page;
}

// A copy of a page that has text of its own draws no recognised layer over it: the page would
// carry its text twice (found twice by a search, copied twice). The record keeps what was
// recognised; an image of the page built later shows it.
PagePtr cloneOf(const SmartPDFPageMeta& meta, bool textTwice) {
    // Over the original's own page object, so that it shares the resources of its source.
    PagePtr page = meta.originalPage->copy();  // keeps the original page's rotation
    // A failed copy answers the original itself, which must never be edited: it is the
    // source of every later rebuild and is shared by every copy of the record.
    if (!page || page == meta.originalPage) {
        std::printf("Problems cloning page\n");
        return nullptr;
    }
    if (!textTwice) page->setFoundPage(meta.foundPage);
    page->setTextRotation(meta.textRotation);
    return page;
}

// Keeping the page costs its own objects and its share of those it uses with the other
// pages of its source: a font of a 300-page book counts a 300th on each page.
PagePtr buildFromPage(const SmartPDFPageMeta& meta, bool ownText) {
    PageBuildFacts facts;
    facts.hasSqueeze = bool(meta.squeeze);
    facts.textTwice = meta.foundPage && ownText;
    // The page's own size matters only when the image is a candidate on size alone. Without
    // recognised text the image page carries the page's own text too, which costs as much as
    // it does on the page.
    std::optional<Platform::PDFPageCost> cost;
    if (facts.hasSqueeze && !facts.textTwice) cost = meta.originalPage->keepCost();
    if (cost) facts.pageBytes = cost->keep;
    const std::int64_t carried = cost && !meta.foundPage ? cost->text : 0;

    std::optional<SmartImageMeta> squeezed;
    if (meta.squeeze) {
        const QSizeF pixels = meta.originalPage->rasterPixels(meta.squeeze->dpi());
        // Beyond what a bitmap can be, nothing is rendered: the copy is kept anyway.
        const std::int64_t smallest =
            pixels.width() < 1e9 && pixels.height() < 1e9
                ? smallestSqueeze(QSize(int(pixels.width()), int(pixels.height())))
                : SmartImageMeta::noCount;
        if (facts.pageBytes && smallest + carried > *facts.pageBytes) {
            // No encoding of so many pixels can be as small as the page: kept, not rendered.
            SmartPDFOutput::writeLine("Keep page: " + QString::number(*facts.pageBytes) +
                                      " bytes, a squeeze of it at least " +
                                      QString::number(smallest));
            return cloneOf(meta, facts.textTwice);
        }
        squeezed = squeeze(meta.originalPage, meta.squeeze,
                           facts.pageBytes ? *facts.pageBytes - carried : SmartImageMeta::noCount);
    }
    if (squeezed)
        facts.squeezed = squeezed->count == SmartImageMeta::noCount ? squeezed->count
                                                                    : squeezed->count + carried;

    if (choosePageBuild(facts) == PageBuildChoice::imagePage) {
        if (PagePtr page = imagePageOf(meta, *squeezed)) return page;
    }
    return cloneOf(meta, facts.textTwice);
}

}  // namespace

SmartPDFDocumentManager::PagePtr SmartPDFDocumentManager::buildPage(const SmartPDFPageMeta& meta) {
    PagePtr page;
    if (meta.originalImage) {
        const SmartImageMeta squeezed = squeeze(*meta.originalImage, meta.squeeze);
        page = SmartPDFPage::initWithImage(squeezed.image);
        if (page) {
            page->setFoundPage(meta.foundPage);
            page->setTextRotation(meta.textRotation);
        }
    } else if (meta.originalPage) {
        // Only a page with recognised text needs to know whether it has text of its own.
        page = buildFromPage(meta, meta.foundPage && ownText(meta));
    }
    if (!page) return nullptr;

    // A plain sum; the page keeps the rotation the way it stores rotations.
    page->setRotation(page->rotation() + meta.rotation);
    if (auto d = delegate()) d->didBuildPage(page);
    SmartPDFOutput::writeLine("Page meta: rotation = " + QString::number(page->rotation()) +
                              ", textRotation = " + QString::number(page->textRotation()));
    return page;
}

void SmartPDFDocumentManager::update(const SmartPDFPageMeta& meta, bool clone) {
    PagePtr page = buildPage(meta);
    if (!page) return;
    // The position is only where the record stood when looked up: the replacement's main step
    // puts the page at the record with this id, wherever it stands by then, and drops it when
    // the record is gone.
    replace(index(meta.id()), std::move(page), meta, clone);
}

void SmartPDFDocumentManager::rotatePage(qint64 index, bool left) {
    std::optional<SmartPDFPageMeta> record = meta(index);
    if (!record) return;
    record->rotation += left ? -90 : 90;  // not wrapped: four left turns give -360
    update(*record, true);
}
