// forEachImage(of:report:): the walk over a page's image objects.
#include "SmartPDF/PageImages.h"

#include "Platform/JpegSamples.h"
#include "SmartPDF/SmartPDFOutput.h"
#include "SmartPDF/StreamData.h"

#include <climits>
#include <map>

namespace SmartPDF {
namespace {

void printLine(const QString& line) {
    SmartPDFOutput::writeLine(line);  // whole, so that lines of other threads don't cut in
}

// Filters in an array are applied in order when decoding, so the last one tells how the image
// itself is encoded: [/ASCII85Decode /DCTDecode] counts as a codec. A missing filter or an empty
// array gives false.
bool lastFilterIsCodec(QPDFObjectHandle dict) {
    QPDFObjectHandle f = dict.getKey("/Filter");
    if (f.isArray() && f.getArrayNItems() > 0) f = f.getArrayItem(f.getArrayNItems() - 1);
    if (!f.isName()) return false;
    const std::string name = f.getName();
    return name == "/DCTDecode" || name == "/DCT" || name == "/JPXDecode";
}

// The components a "ColorSpace" value declares, read without building the space; 0 when
// it can't be told cheaply.
int declaredComponents(QPDFObjectHandle space) {
    if (space.isName()) {
        const std::string n = space.getName();
        return n == "/DeviceGray" ? 1 : n == "/DeviceRGB" ? 3 : n == "/DeviceCMYK" ? 4 : 0;
    }
    if (!space.isArray() || space.getArrayNItems() < 2 || !space.getArrayItem(0).isName())
        return 0;
    const std::string family = space.getArrayItem(0).getName();
    // One index per pixel, however many components the base space has.
    if (family == "/Indexed") return 1;
    if (family == "/Lab") return 3;
    if (family == "/ICCBased" && space.getArrayItem(1).isStream()) {
        QPDFObjectHandle n = space.getArrayItem(1).getDict().getKey("/N");
        if (n.isInteger() && n.getIntValue() >= 1 && n.getIntValue() <= 4) return int(n.getIntValue());
    }
    // Other families, such as /Separation, end here; declaredBytes() then answers -1 and the size
    // is not checked in advance.
    return 0;
}

// The pixel bytes a raw image declares; -1 when its entries don't tell, or the size is
// beyond any limit.
qint64 declaredBytes(QPDFObjectHandle dict) {
    QPDFObjectHandle w = dict.getKey("/Width"), h = dict.getKey("/Height"),
                     bpc = dict.getKey("/BitsPerComponent");
    if (!w.isInteger() || !h.isInteger() || !bpc.isInteger()) return -1;
    const int components = declaredComponents(dict.getKey("/ColorSpace"));
    if (components == 0 || w.getIntValue() <= 0 || h.getIntValue() <= 0 ||
        bpc.getIntValue() <= 0 || bpc.getIntValue() > 16 || w.getIntValue() > INT_MAX ||
        h.getIntValue() > INT_MAX)
        return -1;
    const qsizetype perRow = RawBitmap::rowBytes(w.getIntValue(), int(bpc.getIntValue()), components);
    // One byte over the limit, not -1, so that imageOf() refuses the image instead of taking its
    // size as unknown.
    if (perRow < 0) return RawBitmap::kMaxBytes + 1;
    return qint64(perRow) * h.getIntValue();
}

std::shared_ptr<const ColorSpace> deviceSpace(int components) {
    return components == 1 ? ColorSpace::deviceGray()
         : components == 4 ? ColorSpace::deviceCMYK()
                           : ColorSpace::deviceRGB();
}

// A JPEG under the stream's colour space; none when any step does not work out.
std::optional<RawBitmap> retaggedJpeg(const QByteArray& jpeg, QPDFObjectHandle dict) {
    QPDFObjectHandle spaceObject = dict.getKey("/ColorSpace");
    // Without a colour space in the stream's dictionary there is nothing to retag, and imageOf()
    // passes the JPEG bytes on.
    if (spaceObject.isNull()) return std::nullopt;
    auto space = colorSpace(spaceObject);
    if (!space) return std::nullopt;  // the colour-space error is dropped
    auto samples = Platform::JpegSamples::decode(jpeg, RawBitmap::kMaxBytes);
    if (!samples) return std::nullopt;
    // The bitmap first gets the device space chosen by the JPEG's own component count; the
    // stream's space, which may declare something else, replaces it only in the last step.
    auto decoded = RawBitmap::make(samples->width, samples->height, 8,
                                   deviceSpace(samples->components), std::nullopt,
                                   std::move(samples->samples));
    if (!decoded) return std::nullopt;
    return decoded->withColorSpace(*space);
}

// The image of one XObject entry: none for other objects; `error` set when it fails.
std::optional<ExtractedImage> imageOf(const QString& key, QPDFObjectHandle object,
                                      QString* error) {
    if (!object.isStream()) return std::nullopt;
    QPDFObjectHandle dict = object.getDict();
    if (!dict.isDictionary()) return std::nullopt;
    QPDFObjectHandle subtype = dict.getKey("/Subtype");
    // Form XObjects leave here too, with no error set, so images nested in them are not visited.
    if (!subtype.isName() || subtype.getName() != "/Image") return std::nullopt;
    // Printed before decoding, so an error line follows the name of its image.
    printLine(key);

    // Encoded images keep the general limit; a raw one lowers it to what its entries declare. 100
    // x 50 DeviceRGB pixels at 8 bits, with rows of 300 bytes, give 15000.
    qsizetype keep = RawBitmap::kMaxBytes;
    if (!lastFilterIsCodec(dict)) {
        // Refused before a byte is decoded: the pixels would pass the limit.
        const qint64 declared = declaredBytes(dict);
        if (declared > RawBitmap::kMaxBytes) {
            *error = RawDecodingError::cannotConstructImage().description();
            return std::nullopt;
        }
        if (declared >= 0) keep = qsizetype(declared);
    }
    std::optional<StreamData> data = StreamData::copy(object, keep, RawBitmap::kMaxBytes);
    if (!data) {
        *error = PDFReadError::cannotCopyData().description();
        return std::nullopt;
    }
    if (data->format == StreamData::Format::raw) {
        auto bitmap = decodeRawImage(data->bytes, dict);
        if (!bitmap) {
            *error = bitmap.error().description();
            return std::nullopt;
        }
        return ExtractedImage::fromBitmap(bitmap.value());
    }
    if (data->format == StreamData::Format::jpeg) {
        // A JPEG that can't be retagged is no error: it falls through and is handed over as
        // encoded bytes, like a format that is neither raw nor JPEG.
        if (auto bitmap = retaggedJpeg(data->bytes, dict))
            return ExtractedImage::fromBitmap(*std::move(bitmap));
    }
    return ExtractedImage::fromData(data->bytes);
}

}  // namespace

// The return value covers only failures that stop the whole walk; a failing image is printed and
// skipped. `report` runs on the calling thread, once per image and outside both try blocks, so
// what it throws reaches the caller.
std::optional<PDFReadError> forEachImage(QPDFObjectHandle page, const ImageReport& report) {
    std::map<std::string, QPDFObjectHandle> entries;
    try {
        if (!page.isInitialized() || page.isNull()) return PDFReadError::couldNotGetPageReference();
        if (!page.isDictionary()) return PDFReadError::couldNotOpenPageDictionary();
        QPDFObjectHandle resources = page.getKey("/Resources");
        if (!resources.isDictionary()) return PDFReadError::couldNotReadResources();
        QPDFObjectHandle xobjects = resources.getKey("/XObject");
        // A page without XObjects simply has no images.
        if (!xobjects.isDictionary()) return std::nullopt;
        entries = xobjects.getDictAsMap();
    } catch (const std::exception&) {
        return PDFReadError::couldNotOpenPageDictionary();  // qpdf could not read the page
    }
    // The map orders entries by name as text, so /Im10 comes before /Im2.
    for (const auto& [name, object] : entries) {
        // Drops the leading slash: /Im0 is reported as Im0.
        const QString key = QString::fromStdString(name).mid(1);
        QString error;
        std::optional<ExtractedImage> image;
        try {
            image = imageOf(key, object, &error);
        } catch (const std::exception&) {
            error = PDFReadError::cannotCopyData().description();  // a damaged object
        }
        if (!error.isEmpty()) {
            printLine(error);
            continue;
        }
        // No error and no image means the entry was something other than an image.
        if (image) report(*image, key);
    }
    return std::nullopt;
}

}  // namespace SmartPDF
