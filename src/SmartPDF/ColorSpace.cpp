/*
 * Creates colour spaces and converts their values to 8-bit sRGB. Gray and RGB are converted
 * directly, CMYK, ICC-based and Lab through a platform transform, and indexed colour through a
 * palette computed once when the space is made. The factories fill a mutable object and hand it
 * out as const, so it does not change afterwards. They do not check their arguments; the caller
 * must have done so.
 */
#include "SmartPDF/ColorSpace.h"

#include "Platform/ColorTransform.h"

#include <algorithm>
#include <cmath>

namespace SmartPDF {
namespace {

// Clamping comes before scaling so that the result fits a byte: 1.2 becomes 255, and 0.5 gives
// 127.5, rounded to 128.
unsigned char toByte(float v) { return (unsigned char)std::lround(std::clamp(v, 0.0f, 1.0f) * 255); }

// A space without a transform counts as not Lab, so gray, RGB and indexed spaces can be asked too.
bool labProfile(const std::shared_ptr<const Platform::ColorTransform>& t) {
    return t && t->space() == Platform::ColorTransform::Space::lab;
}

}  // namespace

std::shared_ptr<const ColorSpace> ColorSpace::deviceGray() {
    // The static local is made on the first call and shared by all later ones. The constructor is
    // private, so make_shared could not reach it.
    static const std::shared_ptr<const ColorSpace> s(new ColorSpace(Family::deviceGray, 1));
    return s;
}

std::shared_ptr<const ColorSpace> ColorSpace::deviceRGB() {
    static const std::shared_ptr<const ColorSpace> s(new ColorSpace(Family::deviceRGB, 3));
    return s;
}

std::shared_ptr<const ColorSpace> ColorSpace::deviceCMYK() {
    static const std::shared_ptr<const ColorSpace> s = [] {
        auto made = std::shared_ptr<ColorSpace>(new ColorSpace(Family::deviceCMYK, 4));
        made->m_transform = Platform::ColorTransform::deviceCMYK();
        return made;
    }();
    return s;
}

std::shared_ptr<const ColorSpace> ColorSpace::indexed(std::shared_ptr<const ColorSpace> base,
                                                      int highIndex, QByteArray lookup) {
    // An index is a single number, so the space has one component however many its base has.
    auto made = std::shared_ptr<ColorSpace>(new ColorSpace(Family::indexed, 1));
    const int n = base->components();
    lookup.truncate(qsizetype(highIndex + 1) * n);
    // The sRGB of every entry, once: images map their indices through it.
    std::vector<float> values(size_t(highIndex + 1) * n);
    // Entries lie one after another, so i % n is the component. With an RGB base and highIndex 1
    // there are 6 bytes, and byte 4 is component 1 of entry 1. A lookup shorter than this would be
    // read past its end.
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = base->lookupValue(uchar(lookup[qsizetype(i)]), int(i % n));
    made->m_palette.resize(size_t(highIndex + 1) * 3);
    // The base is still needed here, so it is moved into the member only afterwards.
    base->toSRGB(values.data(), highIndex + 1, made->m_palette.data());
    made->m_base = std::move(base);
    made->m_highIndex = highIndex;
    made->m_lookup = std::move(lookup);
    return made;
}

std::shared_ptr<const ColorSpace> ColorSpace::iccBased(
    int n, QByteArray profile, std::shared_ptr<const ColorSpace> alternate,
    std::shared_ptr<const Platform::ColorTransform> transform) {
    auto made = std::shared_ptr<ColorSpace>(new ColorSpace(Family::iccBased, n));
    made->m_profile = std::move(profile);
    // The alternate shares m_base with the base of indexed spaces; the accessors tell them apart
    // by family. It takes no part in the conversion, which uses the transform.
    made->m_base = std::move(alternate);
    made->m_transform = std::move(transform);
    return made;
}

std::shared_ptr<const ColorSpace> ColorSpace::lab(
    const std::array<double, 3>& whitePoint, std::optional<std::array<double, 3>> blackPoint,
    std::optional<std::array<double, 4>> range,
    std::shared_ptr<const Platform::ColorTransform> transform) {
    auto made = std::shared_ptr<ColorSpace>(new ColorSpace(Family::lab, 3));
    made->m_whitePoint = whitePoint;
    made->m_blackPoint = blackPoint;
    // A missing range stays missing here, and range() supplies the default when asked.
    made->m_range = range;
    made->m_transform = std::move(transform);
    return made;
}

std::array<double, 4> ColorSpace::range() const {
    return m_range.value_or(std::array<double, 4>{-100, 100, -100, 100});
}

std::vector<double> ColorSpace::defaultDecode(int bitsPerComponent) const {
    // Indexed samples are used as indices and not scaled to 0...1: 4 bits give {0, 15}, 8 bits {0,
    // 255}.
    if (m_family == Family::indexed) return {0, double((1 << bitsPerComponent) - 1)};
    if (m_family == Family::lab) {
        const auto r = range();
        return {0, 100, r[0], r[1], r[2], r[3]};
    }
    // An ICC-based space whose profile is Lab has no range of its own, so a and b get -128...127.
    // Without this case its values would be treated as 0...1.
    if (labProfile(m_transform)) return {0, 100, -128, 127, -128, 127};
    std::vector<double> decode;
    for (int c = 0; c < m_components; ++c) decode.insert(decode.end(), {0.0, 1.0});
    return decode;
}

// Spreads the byte linearly over the component's range. For a Lab component of -100...100, byte 51
// is t = 0.2 and gives -60. The 8 passed to defaultDecode has no effect, as only indexed spaces
// look at the bit count.
float ColorSpace::lookupValue(unsigned char byte, int c) const {
    const float t = float(byte) / 255.0f;
    if (m_family == Family::lab || labProfile(m_transform)) {
        const std::vector<double> d = defaultDecode(8);
        return float(d[size_t(c) * 2] + t * (d[size_t(c) * 2 + 1] - d[size_t(c) * 2]));
    }
    return t;
}

void ColorSpace::toSRGB(const float* values, int pixels, unsigned char* rgb) const {
    switch (m_family) {
    case Family::deviceGray:
        for (int i = 0; i < pixels; ++i) rgb[i * 3] = rgb[i * 3 + 1] = rgb[i * 3 + 2] = toByte(values[i]);
        return;
    case Family::deviceRGB:
        for (int i = 0; i < pixels * 3; ++i) rgb[i] = toByte(values[i]);
        return;
    case Family::indexed:
        for (int i = 0; i < pixels; ++i) {
            // Rounded first, then limited to the palette: with highIndex 15, 2.6 picks entry 3 and
            // 300 picks entry 15.
            const long index = std::clamp(std::lround(values[i]), 0L, long(m_highIndex));
            std::copy_n(m_palette.data() + index * 3, 3, rgb + i * 3);
        }
        return;
    case Family::deviceCMYK:
    case Family::iccBased:
    // These three families need a transform that is not null; the pointer is used without a check.
    case Family::lab: m_transform->toSRGB(values, pixels, rgb); return;
    }
}

}  // namespace SmartPDF
