#pragma once

#include "SmartPDF/ColorSpace.h"
#include "SmartPDF/ExtractedImage.h"
#include "SmartPDF/PDFReadError.h"
#include "SmartPDF/RawBitmap.h"
#include "SmartPDF/RawDecodingError.h"
#include "SmartPDF/Result.h"

#include <qpdf/QPDFObjectHandle.hh>

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace Platform {
class PDFPage;
}

namespace SmartPDF {

// Called once per image found, with the image and its name in the page's "XObject"
// resources (without the slash).
using ImageReport = std::function<void(const ExtractedImage& image, const QString& name)>;

// Reports every image XObject of the page's own "Resources" (inherited resources are not
// looked at), in the order qpdf keeps the dictionary (by key). Prints the key of every image
// before its data is read, and the description of an image's error, which skips that image.
// Answers the error of the page as a whole, none when the walk was done. `page` is the page
// dictionary; a null handle is a page without a PDF page beneath. The caller guards the
// page's document against other threads.
std::optional<PDFReadError> forEachImage(QPDFObjectHandle page, const ImageReport& report);

// The same walk over a page of the PDF layer: its page object in its source, read under the
// source's lock. The report runs under that lock too, so it must not use the same source.
// A page whose source or page object is gone answers couldNotGetPageReference.
std::optional<PDFReadError> forEachImage(const Platform::PDFPage& page, const ImageReport& report);

// A raw image stream's decoded data (every filter but DCT and JPX applied) and its dictionary
// as a bitmap in the stream's own layout.
Result<RawBitmap, RawDecodingError> decodeRawImage(const QByteArray& data,
                                                   QPDFObjectHandle dictionary);

// The colour space of a "ColorSpace" value (or a part of one). Nesting, also through object
// references that lead back to the same space, is bounded at kMaxColorSpaceDepth levels.
constexpr int kMaxColorSpaceDepth = 8;
Result<std::shared_ptr<const ColorSpace>, RawDecodingError> colorSpace(QPDFObjectHandle object);

}  // namespace SmartPDF
