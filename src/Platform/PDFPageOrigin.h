#pragma once

#include <qpdf/QPDFObjGen.hh>

#include <QRectF>
#include <QTransform>

#include <memory>

namespace Platform {

class PDFSource;

// The page of a source that a page stands for in a document: the page object it draws, or the
// page it shows an image of. The writer gives a page the links and form fields of its origin
// and points the document's outline and destinations at it.
struct PDFPageOrigin {
    std::shared_ptr<PDFSource> source;
    QPDFObjGen object;
    int sourceIndex = -1;  // its index among the source's pages
    // From the origin's page space to this page's (identity for the page object itself).
    QTransform toPage;
    // This page shows an image of the origin instead of its content.
    bool image = false;
    // And over the image, invisibly, the origin's own text, as the origin has it.
    bool text = false;
};

// Where `original` lands on a page whose media box shows its rendering (the media box turned
// by the page's rotation, as PDFPage::render draws it) scaled to `imageMedia`.
QTransform imageTransform(const QRectF& originalMedia, int originalRotation,
                          const QRectF& imageMedia);

}  // namespace Platform
