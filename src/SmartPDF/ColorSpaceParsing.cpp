// colorSpace(of:): the colour space of a "ColorSpace" value.
#include "SmartPDF/PageImages.h"

#include "Platform/ColorTransform.h"
#include "SmartPDF/StreamData.h"

#include <array>
#include <cmath>

namespace SmartPDF {
namespace {

using Space = std::shared_ptr<const ColorSpace>;
using SpaceResult = Result<Space, RawDecodingError>;

// 64 x 1,048,576 = 67,108,864 bytes, the size limit passed on when an ICC profile is copied.
constexpr qsizetype kMaxProfileBytes = qsizetype(64) << 20;

QString nameText(QPDFObjectHandle name) {
    return QString::fromStdString(name.getName()).mid(1);  // without the slash
}

// The first N elements of `array` as finite numbers; none when it is not an array, is
// shorter or holds something else.
template <size_t N>
std::optional<std::array<double, N>> numbers(QPDFObjectHandle array) {
    if (!array.isArray() || array.getArrayNItems() < int(N)) return std::nullopt;
    std::array<double, N> out{};
    for (size_t i = 0; i < N; ++i) {
        QPDFObjectHandle item = array.getArrayItem(int(i));
        if (!item.isNumber()) return std::nullopt;
        out[i] = item.getNumericValue();
        // Infinite or undefined values are refused here, so they reach neither a transform nor a
        // decode range.
        if (!std::isfinite(out[i])) return std::nullopt;
    }
    return out;
}

// Declared ahead because indexed and iccBased call it for the space nested inside them, while it
// calls them in turn.
SpaceResult read(QPDFObjectHandle object, int depth);

// Reads an array of family name, base space, highest index and table. It establishes what
// ColorSpace::indexed takes for granted: a base that is not indexed, an index limit of 0 to 255
// and a table that is long enough.
SpaceResult indexed(QPDFObjectHandle array, int depth) {
    const int count = array.getArrayNItems();
    if (count < 2) return RawDecodingError::corruptColorSpace();
    SpaceResult base = read(array.getArrayItem(1), depth + 1);
    // The base's own error is passed on, so an unknown base is reported as unknown and not as
    // corrupt.
    if (!base) return base;
    if ((*base)->family() == ColorSpace::Family::indexed)
        return RawDecodingError::corruptColorSpace();
    // A missing element is replaced by a null object, which then fails the type check like any
    // other wrong value.
    QPDFObjectHandle high = count > 2 ? array.getArrayItem(2) : QPDFObjectHandle::newNull();
    if (!high.isInteger() || high.getIntValue() < 0 || high.getIntValue() > 255)
        return RawDecodingError::corruptColorSpace();
    const int highIndex = int(high.getIntValue());
    // One byte per base component for every index from 0 on: a highest index of 15 over RGB needs
    // 16 x 3 = 48 bytes.
    const qsizetype needed = qsizetype(highIndex + 1) * (*base)->components();

    QPDFObjectHandle table = count > 3 ? array.getArrayItem(3) : QPDFObjectHandle::newNull();
    QByteArray lookup;
    if (table.isString()) {
        lookup = QByteArray::fromStdString(table.getStringValue());
    } else if (table.isStream()) {
        std::optional<StreamData> data = StreamData::copy(table, needed, RawBitmap::kMaxBytes);
        // Table bytes are used as plain component values, so data in any format other than raw is
        // refused.
        if (!data || data->format != StreamData::Format::raw)
            return RawDecodingError::corruptColorSpace();
        lookup = data->bytes;
    } else {
        // A table that is missing or is neither string nor stream has an error of its own,
        // distinct from one that is present but unusable.
        return RawDecodingError::noLookupTable();
    }
    // A table shorter than the highest index needs would be read past its end.
    if (lookup.isEmpty() || lookup.size() < needed) return RawDecodingError::corruptColorSpace();
    return ColorSpace::indexed(*base, highIndex, lookup);
}

// Three component counts have to agree before a space is made: the stream's "N", that of the
// alternate if there is one, and that of the profile itself.
SpaceResult iccBased(QPDFObjectHandle array, int depth) {
    QPDFObjectHandle stream =
        array.getArrayNItems() > 1 ? array.getArrayItem(1) : QPDFObjectHandle::newNull();
    if (!stream.isStream()) return RawDecodingError::corruptColorSpace();
    QPDFObjectHandle dict = stream.getDict();
    QPDFObjectHandle n = dict.getKey("/N");
    if (!n.isInteger()) return RawDecodingError::corruptColorSpace();
    const long long components = n.getIntValue();
    // Limits the count to 1, 3 or 4, which also makes the later conversion to int lossless.
    if (components != 1 && components != 3 && components != 4)
        return RawDecodingError::corruptColorSpace();
    std::optional<StreamData> profile = StreamData::copy(stream, kMaxProfileBytes, kMaxProfileBytes);
    if (!profile || profile->format != StreamData::Format::raw || profile->bytes.isEmpty())
        return RawDecodingError::corruptColorSpace();

    Space alternate;
    QPDFObjectHandle alt = dict.getKey("/Alternate");
    if (!alt.isNull()) {
        SpaceResult read_ = read(alt, depth + 1);
        // The alternate is optional, but one that is present and cannot be read fails the whole
        // space, with its own error.
        if (!read_) return read_;
        if ((*read_)->components() != components) return RawDecodingError::corruptColorSpace();
        alternate = *read_;
    }
    auto transform = Platform::ColorTransform::fromIccProfile(profile->bytes);
    // toSRGB takes components() floats per pixel, so a profile of another width would misread the
    // values. With "N" 3 and a four-component profile the space is refused. The null check
    // guarantees the transform that the conversion relies on.
    if (!transform || transform->components() != components)
        return RawDecodingError::corruptColorSpace();
    return ColorSpace::iccBased(int(components), profile->bytes, alternate, transform);
}

// Takes no depth because a Lab dictionary contains no further colour space.
SpaceResult lab(QPDFObjectHandle array) {
    QPDFObjectHandle dict =
        array.getArrayNItems() > 1 ? array.getArrayItem(1) : QPDFObjectHandle::newNull();
    if (!dict.isDictionary()) return RawDecodingError::corruptColorSpace();
    auto white = numbers<3>(dict.getKey("/WhitePoint"));
    // The white point is required: a missing entry is a null object, for which numbers gives
    // nothing.
    if (!white) return RawDecodingError::corruptColorSpace();
    std::optional<std::array<double, 3>> black;
    // An absent black point is accepted and stays unset, while one that is malformed or has a
    // negative component makes the space corrupt. The range below is treated alike, except that
    // its signs are free.
    if (!dict.getKey("/BlackPoint").isNull()) {
        black = numbers<3>(dict.getKey("/BlackPoint"));
        if (!black || (*black)[0] < 0 || (*black)[1] < 0 || (*black)[2] < 0)
            return RawDecodingError::corruptColorSpace();
    }
    std::optional<std::array<double, 4>> range;
    if (!dict.getKey("/Range").isNull()) {
        range = numbers<4>(dict.getKey("/Range"));
        if (!range) return RawDecodingError::corruptColorSpace();
    }
    // Without a range the transform is made from the white point alone; the space itself then
    // stores no range either.
    auto transform = range ? Platform::ColorTransform::lab(*white, *range)
                           : Platform::ColorTransform::lab(*white);
    if (!transform) return RawDecodingError::corruptColorSpace();
    return ColorSpace::lab(*white, black, range, transform);
}

// Depth starts at 0 and grows by one for each base or alternate entered. A bare name stands for a
// device space, while the families that need parameters come as arrays with the family name first.
SpaceResult read(QPDFObjectHandle object, int depth) {
    // Deeper nesting than any real file has: a space that contains itself.
    if (depth >= kMaxColorSpaceDepth) return RawDecodingError::corruptColorSpace();
    if (object.isName()) {
        const std::string name = object.getName();
        if (name == "/DeviceGray") return ColorSpace::deviceGray();
        if (name == "/DeviceRGB") return ColorSpace::deviceRGB();
        if (name == "/DeviceCMYK") return ColorSpace::deviceCMYK();
        // A name that is not recognised is returned in the error, which keeps it apart from a
        // damaged entry.
        return RawDecodingError::unkownColorSpace(nameText(object));
    }
    if (!object.isArray() || object.getArrayNItems() < 1 || !object.getArrayItem(0).isName())
        return RawDecodingError::corruptColorSpace();
    QPDFObjectHandle family = object.getArrayItem(0);
    const std::string name = family.getName();
    if (name == "/Indexed") return indexed(object, depth);
    if (name == "/ICCBased") return iccBased(object, depth);
    if (name == "/Lab") return lab(object);
    return RawDecodingError::unkownColorSpace(nameText(family));
}

}  // namespace

// The entry point turns exceptions thrown while objects are read into an ordinary error result, so
// callers have one way of failure to handle.
Result<std::shared_ptr<const ColorSpace>, RawDecodingError> colorSpace(QPDFObjectHandle object) {
    try {
        return read(object, 0);
    } catch (const std::exception&) {
        return RawDecodingError::corruptColorSpace();  // qpdf could not resolve a part of it
    }
}

}  // namespace SmartPDF
