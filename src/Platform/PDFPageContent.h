#pragma once

#include <qpdf/QPDFObjGen.hh>

#include <QRectF>

#include <array>
#include <memory>

namespace Platform {

class PDFSource;

// The boxes of a page, in the order of the platform's display boxes.
enum class PDFDisplayBox { MediaBox = 0, CropBox = 1, BleedBox = 2, TrimBox = 3, ArtBox = 4 };

// What a page is made of: its page object in a source, and the rotation and boxes it had
// there (page space, y upwards).
struct PDFPageContent {
    std::shared_ptr<PDFSource> source;
    int sourceIndex = -1;
    QPDFObjGen object;
    int rotation = 0;
    std::array<QRectF, 5> boxes;
};

}  // namespace Platform
