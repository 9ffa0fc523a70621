#pragma once

#include <QByteArray>

#include <array>
#include <memory>

namespace Platform {

// Converts colour samples of one colour space to sRGB, pixel rows at a time, over lcms2.
// A transform is immutable once made and may be used from several threads at once.
class ColorTransform {
public:
    enum class Space { gray, rgb, cmyk, lab };

    // Device CMYK without a profile: the plain ink formula, the same on every machine.
    static std::shared_ptr<const ColorTransform> deviceCMYK();
    // The profile's own colour space (grey, RGB, CMYK or Lab) to sRGB; none when lcms2 cannot
    // read the profile or its colour space is another one.
    static std::shared_ptr<const ColorTransform> fromIccProfile(const QByteArray& profile);
    // CIE L*a*b* under the given white point (XYZ, Y = 1), with a and b clamped to
    // `range` (amin, amax, bmin, bmax); none when the values are not usable.
    static std::shared_ptr<const ColorTransform> lab(const std::array<double, 3>& whitePoint,
                                                     const std::array<double, 4>& range = {
                                                         -100, 100, -100, 100});

    ~ColorTransform();
    ColorTransform(const ColorTransform&) = delete;
    ColorTransform& operator=(const ColorTransform&) = delete;

    Space space() const { return m_space; }
    int components() const;

    // `pixels` pixels of components() floats each, to 3 bytes of sRGB per pixel. Grey, RGB and
    // CMYK samples run from 0 to 1 (CMYK 0 = no ink); Lab samples are L 0...100, a, b.
    void toSRGB(const float* samples, int pixels, unsigned char* rgb) const;
    // The same for 8-bit samples (grey, RGB, CMYK; Lab as lcms2's 8-bit Lab encoding).
    void toSRGB(const unsigned char* samples, int pixels, unsigned char* rgb) const;

private:
    ColorTransform(Space space, void* transform8, void* transformFloat);

    Space m_space;
    void* m_transform8 = nullptr;      // cmsHTRANSFORM for 8-bit input; null: ink formula
    void* m_transformFloat = nullptr;  // cmsHTRANSFORM for float input; null: ink formula
    std::array<double, 4> m_range{-100, 100, -100, 100};
};

}  // namespace Platform
