/*
 * Turns colour samples into 8-bit sRGB, either through a pair of lcms2 transforms or through a
 * plain ink formula. The factories build both transforms or give up, so an object holds two
 * handles or none, and a null handle is what selects the formula in toSRGB. One transform takes
 * 8-bit samples as they are; the other takes samples that toSRGB has first clamped and converted
 * from the caller's floats. The range is set before the object is handed out as const, and
 * conversions change no member, so threads can share one.
 */
#include "Platform/ColorTransform.h"

#include <lcms2.h>

#include <algorithm>
#include <cmath>

namespace Platform {
namespace {

constexpr int kChunk = 1024;  // pixels converted per lcms2 call, on a small stack buffer

unsigned char toByte(double v) { return (unsigned char)std::lround(std::clamp(v, 0.0, 1.0) * 255); }
unsigned short toWord(float v) {
    return (unsigned short)std::lround(std::clamp(double(v), 0.0, 1.0) * 65535);
}

// No object in lcms2 refers to the profiles after the transform is made.
struct Profiles {
    // Either handle may still be null when a factory returns early; the destructor closes
    // whichever were opened, on each return path.
    cmsHPROFILE input = nullptr;
    cmsHPROFILE srgb = nullptr;
    ~Profiles() {
        if (input) cmsCloseProfile(input);
        if (srgb) cmsCloseProfile(srgb);
    }
};

cmsHTRANSFORM makeTransform(cmsHPROFILE input, cmsHPROFILE srgb, cmsUInt32Number format) {
    // No cache, so that one transform may run on several threads at once.
    return cmsCreateTransform(input, format, srgb, TYPE_RGB_8, INTENT_PERCEPTUAL,
                              cmsFLAGS_NOCACHE);
}

}  // namespace

// Takes ownership of both handles. The wide one reads 16-bit words for grey, RGB and CMYK and
// floats for Lab, so its input must be prepared according to m_space.
ColorTransform::ColorTransform(Space space, void* transform8, void* transformWide)
    : m_space(space), m_transform8(transform8), m_transformFloat(transformWide) {}

ColorTransform::~ColorTransform() {
    if (m_transform8) cmsDeleteTransform(static_cast<cmsHTRANSFORM>(m_transform8));
    if (m_transformFloat) cmsDeleteTransform(static_cast<cmsHTRANSFORM>(m_transformFloat));
}

int ColorTransform::components() const {
    switch (m_space) {
    case Space::gray: return 1;
    case Space::rgb: return 3;
    case Space::cmyk: return 4;
    case Space::lab: return 3;
    }
    return 3;
}

std::shared_ptr<const ColorTransform> ColorTransform::deviceCMYK() {
    // Made once, on first use, and shared by all callers. The constructor is private, so
    // std::make_shared could not reach it.
    static const std::shared_ptr<const ColorTransform> plain(
        new ColorTransform(Space::cmyk, nullptr, nullptr));
    return plain;
}

std::shared_ptr<const ColorTransform> ColorTransform::fromIccProfile(const QByteArray& profile) {
    if (profile.size() < 128) return nullptr;  // shorter than an ICC header
    Profiles p;
    p.input = cmsOpenProfileFromMem(profile.constData(), cmsUInt32Number(profile.size()));
    if (!p.input) return nullptr;
    p.srgb = cmsCreate_sRGBProfile();
    Space space;
    cmsUInt32Number format8 = 0, formatWide = 0;
    // The profile's own colour space fixes both sample layouts. Lab takes floats in the wide
    // transform because its a and b can be negative, which the 0 to 1 word scaling cannot carry.
    switch (cmsGetColorSpace(p.input)) {
    case cmsSigGrayData: space = Space::gray; format8 = TYPE_GRAY_8; formatWide = TYPE_GRAY_16; break;
    case cmsSigRgbData: space = Space::rgb; format8 = TYPE_RGB_8; formatWide = TYPE_RGB_16; break;
    case cmsSigCmykData: space = Space::cmyk; format8 = TYPE_CMYK_8; formatWide = TYPE_CMYK_16; break;
    case cmsSigLabData: space = Space::lab; format8 = TYPE_Lab_8; formatWide = TYPE_Lab_FLT; break;
    default: return nullptr;
    }
    cmsHTRANSFORM t8 = makeTransform(p.input, p.srgb, format8);
    cmsHTRANSFORM tw = makeTransform(p.input, p.srgb, formatWide);
    // One transform may succeed where the other fails, and no ColorTransform owns it yet, so it
    // has to be deleted here.
    if (!t8 || !tw) {
        if (t8) cmsDeleteTransform(t8);
        if (tw) cmsDeleteTransform(tw);
        return nullptr;
    }
    auto made = std::shared_ptr<ColorTransform>(new ColorTransform(space, t8, tw));
    // Widens the default range of -100 to 100, which would otherwise cut off stronger a and b
    // values in the float overload.
    if (space == Space::lab) made->m_range = {-128, 127, -128, 127};
    return made;
}

std::shared_ptr<const ColorTransform> ColorTransform::lab(const std::array<double, 3>& whitePoint,
                                                          const std::array<double, 4>& range) {
    // The conversion to xyY divides by X + Y + Z, so the white point must be finite and positive.
    for (double v : whitePoint)
        if (!std::isfinite(v) || v <= 0) return nullptr;
    for (double v : range)
        if (!std::isfinite(v)) return nullptr;
    // std::clamp in toSRGB is undefined when the lower bound exceeds the upper one.
    if (range[0] > range[1] || range[2] > range[3]) return nullptr;
    cmsCIEXYZ xyz{whitePoint[0], whitePoint[1], whitePoint[2]};
    cmsCIExyY white;
    cmsXYZ2xyY(&white, &xyz);
    Profiles p;
    p.input = cmsCreateLab4Profile(&white);
    p.srgb = cmsCreate_sRGBProfile();
    if (!p.input || !p.srgb) return nullptr;
    cmsHTRANSFORM t8 = makeTransform(p.input, p.srgb, TYPE_Lab_8);
    cmsHTRANSFORM tw = makeTransform(p.input, p.srgb, TYPE_Lab_FLT);
    if (!t8 || !tw) {
        if (t8) cmsDeleteTransform(t8);
        if (tw) cmsDeleteTransform(tw);
        return nullptr;
    }
    auto made = std::shared_ptr<ColorTransform>(new ColorTransform(Space::lab, t8, tw));
    made->m_range = range;
    return made;
}

// Reads pixels * components() floats and writes pixels * 3 bytes; a count of zero or less does
// nothing.
void ColorTransform::toSRGB(const float* samples, int pixels, unsigned char* rgb) const {
    const int n = components();
    if (!m_transformFloat) {  // plain ink formula
        for (int i = 0; i < pixels; ++i, samples += 4, rgb += 3) {
            // Black scales what the other inks leave: cyan 0.2 with black 0.5 gives 0.8 * 0.5 =
            // 0.4, which is red 102.
            const double k = 1.0 - std::clamp(double(samples[3]), 0.0, 1.0);
            for (int c = 0; c < 3; ++c)
                rgb[c] = toByte((1.0 - std::clamp(double(samples[c]), 0.0, 1.0)) * k);
        }
        return;
    }
    auto transform = static_cast<cmsHTRANSFORM>(m_transformFloat);
    if (m_space == Space::lab) {
        float lab[kChunk * 3];
        // 2500 pixels go through as 1024, 1024 and 452, so the buffer size does not depend on the
        // row length.
        for (int done = 0; done < pixels; done += kChunk) {
            const int count = std::min(kChunk, pixels - done);
            for (int i = 0; i < count; ++i) {
                const float* s = samples + size_t(done + i) * 3;
                lab[i * 3] = std::clamp(s[0], 0.0f, 100.0f);
                lab[i * 3 + 1] = float(std::clamp(double(s[1]), m_range[0], m_range[1]));
                lab[i * 3 + 2] = float(std::clamp(double(s[2]), m_range[2], m_range[3]));
            }
            cmsDoTransform(transform, lab, rgb + size_t(done) * 3, cmsUInt32Number(count));
        }
        return;
    }
    // Sized for four components, the widest case; grey and RGB fill only the front of it.
    unsigned short words[kChunk * 4];
    for (int done = 0; done < pixels; done += kChunk) {
        const int count = std::min(kChunk, pixels - done);
        const float* s = samples + size_t(done) * n;
        for (int i = 0; i < count * n; ++i) words[i] = toWord(s[i]);
        cmsDoTransform(transform, words, rgb + size_t(done) * 3, cmsUInt32Number(count));
    }
}

// The range given to lab() is not applied here: 8-bit samples reach lcms2 unchanged.
void ColorTransform::toSRGB(const unsigned char* samples, int pixels, unsigned char* rgb) const {
    if (!m_transform8) {  // plain ink formula
        for (int i = 0; i < pixels; ++i, samples += 4, rgb += 3) {
            const int k = 255 - samples[3];
            // Adding 127 rounds the division to nearest: cyan 51 with black 128 gives (204 * 127 +
            // 127) / 255 = 102, where plain truncation would give 101.
            for (int c = 0; c < 3; ++c) rgb[c] = (unsigned char)(((255 - samples[c]) * k + 127) / 255);
        }
        return;
    }
    // A negative count would become a huge unsigned one, so it is raised to zero.
    cmsDoTransform(static_cast<cmsHTRANSFORM>(m_transform8), samples, rgb,
                   cmsUInt32Number(std::max(pixels, 0)));
}

}  // namespace Platform
