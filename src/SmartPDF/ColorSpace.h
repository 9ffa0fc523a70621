#pragma once

#include <QByteArray>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace Platform {
class ColorTransform;
}

namespace SmartPDF {

// A colour space of a PDF image, as read from its "ColorSpace" entry: the device spaces,
// indexed colour over a base space, ICC-based colour and CIE Lab. Immutable; shared between
// the bitmaps that use it.
class ColorSpace {
public:
    enum class Family { deviceGray, deviceRGB, deviceCMYK, indexed, iccBased, lab };

    static std::shared_ptr<const ColorSpace> deviceGray();
    static std::shared_ptr<const ColorSpace> deviceRGB();
    static std::shared_ptr<const ColorSpace> deviceCMYK();
    // The caller has checked: base not indexed, 0 <= highIndex <= 255, lookup holding
    // (highIndex + 1) x base components bytes (longer tables are cut).
    static std::shared_ptr<const ColorSpace> indexed(std::shared_ptr<const ColorSpace> base,
                                                     int highIndex, QByteArray lookup);
    // `transform` converts the profile's own space, of `n` components.
    static std::shared_ptr<const ColorSpace> iccBased(
        int n, QByteArray profile, std::shared_ptr<const ColorSpace> alternate,
        std::shared_ptr<const Platform::ColorTransform> transform);
    static std::shared_ptr<const ColorSpace> lab(
        const std::array<double, 3>& whitePoint, std::optional<std::array<double, 3>> blackPoint,
        std::optional<std::array<double, 4>> range,
        std::shared_ptr<const Platform::ColorTransform> transform);

    Family family() const { return m_family; }
    // Components per pixel of an image in this space (an indexed space has one).
    int components() const { return m_components; }

    // Indexed: the base space; none for the other families.
    std::shared_ptr<const ColorSpace> base() const {
        return m_family == Family::indexed ? m_base : nullptr;
    }
    int highIndex() const { return m_highIndex; }
    const QByteArray& lookup() const { return m_lookup; }
    const QByteArray& profile() const { return m_profile; }
    // ICC-based: the "Alternate" space when the stream names one; none otherwise.
    std::shared_ptr<const ColorSpace> alternate() const {
        return m_family == Family::iccBased ? m_base : nullptr;
    }
    const std::array<double, 3>& whitePoint() const { return m_whitePoint; }
    const std::optional<std::array<double, 3>>& blackPoint() const { return m_blackPoint; }
    // Lab: amin, amax, bmin, bmax (the default -100...100 when the entry is missing).
    std::array<double, 4> range() const;

    // The decode array used when an image has none: two numbers per component.
    std::vector<double> defaultDecode(int bitsPerComponent) const;

    // Colour values in this space's own ranges (components() floats per pixel; an index for
    // indexed colour) to 3 bytes of sRGB per pixel.
    void toSRGB(const float* values, int pixels, unsigned char* rgb) const;

private:
    ColorSpace(Family family, int components) : m_family(family), m_components(components) {}

    // A lookup-table byte of component `c` in this space's own range.
    float lookupValue(unsigned char byte, int c) const;

    Family m_family;
    int m_components;
    std::shared_ptr<const ColorSpace> m_base;  // indexed: base; ICC-based: alternate
    int m_highIndex = 0;
    QByteArray m_lookup;
    QByteArray m_profile;
    std::array<double, 3> m_whitePoint{};
    std::optional<std::array<double, 3>> m_blackPoint;
    std::optional<std::array<double, 4>> m_range;
    std::shared_ptr<const Platform::ColorTransform> m_transform;
    std::vector<unsigned char> m_palette;  // indexed: sRGB of every index
};

}  // namespace SmartPDF
