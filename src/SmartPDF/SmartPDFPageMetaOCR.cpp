// The image of a record's page that text recognition reads.
#include "SmartPDF/SmartPDFPageMeta.h"

#include "Platform/MainScreen.h"
#include "SmartPDF/ImageEncoding.h"
#include "SmartPDF/ImageResample.h"
#include "SmartPDF/ImageRotation.h"
#include "SmartPDF/SmartPDFOutput.h"
#include "SmartPDF/SmartPDFPage.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// The shortest text that reads back to the same number, with ".0" on whole numbers.
QString decimal(double value) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    QString text = QString::fromLatin1(buffer, ec == std::errc() ? int(end - buffer) : 0);
    if (std::isfinite(value) && !text.contains('.') && !text.contains('e')) text += ".0";
    return text;
}

// A page showing the original turned by `degrees` more. The original is shared by every copy
// of the record and may be rendered elsewhere at the same time, so it is never turned itself:
// the view refers to the same page object in the same source.
std::shared_ptr<SmartPDFPage> turnedView(const std::shared_ptr<SmartPDFPage>& original,
                                         int degrees) {
    if (degrees % 360 == 0) return original;
    auto view = std::make_shared<SmartPDFPage>(original->content());
    for (auto box : {Platform::PDFDisplayBox::MediaBox, Platform::PDFDisplayBox::CropBox,
                     Platform::PDFDisplayBox::BleedBox, Platform::PDFDisplayBox::TrimBox,
                     Platform::PDFDisplayBox::ArtBox})
        view->setBoundsForBox(original->boundsForBox(box), box);
    view->setFoundPage(original->foundPage());
    view->setTextRotation(original->textRotation());
    view->setRotation(original->rotation() + degrees);
    return view;
}

// Whether a PNG file of the bitmap decodes to the same pixels in the same format. The encoder
// writes 8-bit grey, RGB and (not premultiplied) RGBA samples as they are, and the decoder gives
// them back as those formats; a bitmap made into an image representation has one of them.
bool pngKeepsPixels(const QImage& bitmap) {
    switch (bitmap.format()) {
    case QImage::Format_Grayscale8:
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
        return true;
    default:
        return false;
    }
}

}  // namespace

double SmartPDFPageMeta::ocrImageSide(const QRectF& mediaBox) {
    return std::max({mediaBox.width(), 1024.0, mediaBox.height()}) * 300.0 / 72.0;
}

std::optional<Platform::Image> SmartPDFPageMeta::imageForOCR() const {
    if (originalImage) {
        SmartPDFOutput::writeLine("Use original image with dpi=" + decimal(resolution(*originalImage)));
        return rotated(*originalImage, rotation);
    }
    if (!originalPage) {
        SmartPDFOutput::writeLine(QStringLiteral("No matching original found!"));
        return std::nullopt;
    }
    SmartPDFOutput::writeLine(QStringLiteral("Use original page"));
    auto page = turnedView(originalPage, rotation);
    const double side = ocrImageSide(page->boundsForBox(Platform::PDFDisplayBox::MediaBox));
    Platform::Image thumbnail =
        page->thumbnail(QSize(int(side), int(side)), Platform::MainScreen::scale());
    // Recognition takes a plain decoded bitmap. The rendering is one already when a PNG file of
    // it would decode to the same pixels; otherwise it is written as PNG and read back.
    if (pngKeepsPixels(thumbnail.bitmap())) return thumbnail;
    if (std::optional<QByteArray> png = pngData(thumbnail)) {
        if (std::optional<Platform::Image> decoded = Platform::Image::fromData(*png)) return decoded;
    }
    return thumbnail;
}
