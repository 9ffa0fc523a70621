// decodeRawImage(data:dictionary:): a raw image stream as a bitmap.
#include "SmartPDF/PageImages.h"

#include <climits>
#include <vector>

namespace SmartPDF {
namespace {

// Collects filter names for the error text only. A single name becomes a list of one, array items
// that are not names are skipped, and anything else gives none. mid(1) drops the slash, so
// "/FlateDecode" becomes "FlateDecode".
std::optional<QStringList> filterNames(QPDFObjectHandle dict) {
    QPDFObjectHandle filter = dict.getKey("/Filter");
    if (filter.isName()) return QStringList{QString::fromStdString(filter.getName()).mid(1)};
    if (!filter.isArray()) return std::nullopt;
    QStringList names;
    for (int i = 0; i < filter.getArrayNItems(); ++i) {
        QPDFObjectHandle item = filter.getArrayItem(i);
        if (item.isName()) names << QString::fromStdString(item.getName()).mid(1);
    }
    return names;
}

// The order of the checks decides which error is reported: a dictionary lacking both colour space
// and width answers noColorSpace.
Result<RawBitmap, RawDecodingError> decode(const QByteArray& data, QPDFObjectHandle dict) {
    if (!dict.isDictionary()) return RawDecodingError::noColorSpace(std::nullopt);
    QPDFObjectHandle spaceObject = dict.getKey("/ColorSpace");
    // qpdf answers a null object for an absent key, so this covers a missing entry and an explicit
    // null.
    if (spaceObject.isNull()) return RawDecodingError::noColorSpace(filterNames(dict));
    auto space = colorSpace(spaceObject);
    if (!space) return space.error();

    QPDFObjectHandle width = dict.getKey("/Width"), height = dict.getKey("/Height");
    if (!width.isInteger() || !height.isInteger()) return RawDecodingError::cannotReadSize();
    QPDFObjectHandle bits = dict.getKey("/BitsPerComponent");
    if (!bits.isInteger()) return RawDecodingError::cannotReadBitsPerComponent();
    const long long w = width.getIntValue(), h = height.getIntValue(), bpc = bits.getIntValue();
    // Checked while still long long, so the casts to int below cannot change the values. A depth
    // such as 3 passes here and is refused by RawBitmap::make with the same error.
    if (w <= 0 || h <= 0 || w > INT_MAX || h > INT_MAX || bpc <= 0 || bpc > 16)
        return RawDecodingError::cannotConstructImage();

    // Stays empty when "Decode" is absent or not an array; toImage then uses the default of the
    // colour space.
    std::optional<std::vector<double>> decodeArray;
    QPDFObjectHandle d = dict.getKey("/Decode");
    if (d.isArray()) {
        decodeArray.emplace();
        for (int i = 0; i < d.getArrayNItems(); ++i) {
            QPDFObjectHandle item = d.getArrayItem(i);
            // Every element must be a number; a short array is refused by RawBitmap::make.
            if (!item.isNumber()) return RawDecodingError::cannotConstructImage();
            decodeArray->push_back(item.getNumericValue());
        }
    }
    std::optional<RawBitmap> bitmap =
        RawBitmap::make(int(w), int(h), int(bpc), *space, std::move(decodeArray), data);
    // make() gives no reason, so an unsupported depth, a short decode array and too little data
    // all end in this one error.
    if (!bitmap) return RawDecodingError::cannotConstructImage();
    return *std::move(bitmap);
}

}  // namespace

Result<RawBitmap, RawDecodingError> decodeRawImage(const QByteArray& data,
                                                   QPDFObjectHandle dictionary) {
    // Covers the colour space parsing too, so an exception from a damaged dictionary becomes the
    // error of this image and does not leave the function.
    try {
        return decode(data, dictionary);
    } catch (const std::exception&) {
        return RawDecodingError::cannotConstructImage();  // qpdf could not resolve an entry
    }
}

}  // namespace SmartPDF
