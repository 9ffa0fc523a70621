/*
 * Checks the conversion of colour samples to 8-bit sRGB from ink values, ICC profiles and Lab.
 * Each conversion test makes a transform, passes single pixels through the helpers and compares
 * the channels, mostly within a small tolerance for rounding. The last test covers input that must
 * give no transform at all.
 */
#include "Platform/ColorTransform.h"

#include "support/IccProfiles.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <vector>

using Platform::ColorTransform;

namespace {

using Rgb = std::array<int, 3>;

// The 1 is a count of pixels, not samples: the vector must hold as many values as the transform
// has components, since only a bare pointer is passed on.
Rgb convert(const ColorTransform& t, std::vector<float> samples) {
    unsigned char out[3] = {};
    t.toSRGB(samples.data(), 1, out);
    return {out[0], out[1], out[2]};
}

// The element type picks the 8-bit overload, where 255 stands for the 1.0 of the float samples.
Rgb convert8(const ColorTransform& t, std::vector<unsigned char> samples) {
    unsigned char out[3] = {};
    t.toSRGB(samples.data(), 1, out);
    return {out[0], out[1], out[2]};
}

void expectNear(const Rgb& got, const Rgb& want, int tolerance, const char* what) {
    for (int c = 0; c < 3; ++c)
        EXPECT_LE(std::abs(got[c] - want[c]), tolerance)
            << what << ": channel " << c << " is " << got[c] << ", want " << want[c];
}

}  // namespace

TEST(ColorTransform, DeviceCmykUsesTheInkFormula) {
    auto t = ColorTransform::deviceCMYK();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->components(), 4);
    expectNear(convert(*t, {0, 0, 0, 0}), {255, 255, 255}, 0, "paper");
    expectNear(convert(*t, {0, 0, 0, 1}), {0, 0, 0}, 0, "black ink");
    expectNear(convert(*t, {1, 0, 0, 0}), {0, 255, 255}, 0, "cyan");
    // Half magenta leaves 0.5 * 255 = 127.5 of green, and the 8-bit sample 128 leaves 127, hence
    // the tolerance of 1.
    expectNear(convert(*t, {0, 0.5f, 1, 0}), {255, 128, 0}, 1, "orange");
    expectNear(convert8(*t, {0, 128, 255, 0}), {255, 127, 0}, 1, "orange, 8-bit");
}

TEST(ColorTransform, IccProfilesConvertTheirOwnSpace) {
    auto rgb = ColorTransform::fromIccProfile(fixtures::srgbProfile());
    ASSERT_TRUE(rgb);
    EXPECT_EQ(rgb->space(), ColorTransform::Space::rgb);
    expectNear(convert(*rgb, {1, 0, 0}), {255, 0, 0}, 1, "sRGB red");
    expectNear(convert(*rgb, {0.5f, 0.5f, 0.5f}), {128, 128, 128}, 1, "sRGB grey");
    expectNear(convert8(*rgb, {10, 200, 30}), {10, 200, 30}, 1, "sRGB 8-bit");

    auto gray = ColorTransform::fromIccProfile(fixtures::grayProfile());
    ASSERT_TRUE(gray);
    EXPECT_EQ(gray->components(), 1);
    expectNear(convert(*gray, {0}), {0, 0, 0}, 1, "grey black");
    expectNear(convert(*gray, {1}), {255, 255, 255}, 1, "grey white");
    expectNear(convert(*gray, {0.5f}), {128, 128, 128}, 2, "grey middle");
}

TEST(ColorTransform, CmykProfileGivesPaperWhiteAndDarkInk) {
    QByteArray profile = fixtures::cmykProfile();
    if (profile.isEmpty()) GTEST_SKIP() << "no CMYK profile installed";
    auto t = ColorTransform::fromIccProfile(profile);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->space(), ColorTransform::Space::cmyk);
    expectNear(convert(*t, {0, 0, 0, 0}), {255, 255, 255}, 3, "paper");
    // Printed black is not pure black, so the channels need only average below 80.
    Rgb black = convert(*t, {0, 0, 0, 1});
    EXPECT_LT(black[0] + black[1] + black[2], 3 * 80);
}

TEST(ColorTransform, LabUnderItsWhitePointAndRange) {
    auto d50 = ColorTransform::lab({0.9642, 1.0, 0.8249}, {-128, 127, -128, 127});
    ASSERT_TRUE(d50);
    EXPECT_EQ(d50->components(), 3);
    expectNear(convert(*d50, {100, 0, 0}), {255, 255, 255}, 1, "Lab white");
    expectNear(convert(*d50, {0, 0, 0}), {0, 0, 0}, 1, "Lab black");
    // Only the hue is checked: a positive a pulls towards red, so red must lead green clearly.
    Rgb red = convert(*d50, {50, 70, 50});
    EXPECT_GT(red[0], red[1] + 100);

    // a and b beyond the range count as the range's ends.
    auto narrow = ColorTransform::lab({0.9642, 1.0, 0.8249}, {-10, 10, -10, 10});
    ASSERT_TRUE(narrow);
    // 90 is clamped to 10 and -90 to -10, so both calls must give identical bytes.
    EXPECT_EQ(convert(*narrow, {50, 90, -90}), convert(*narrow, {50, 10, -10}));
}

TEST(ColorTransform, UnusableInputMakesNoTransform) {
    EXPECT_FALSE(ColorTransform::fromIccProfile(QByteArray()));
    EXPECT_FALSE(ColorTransform::fromIccProfile(QByteArray(500, 'x')));
    // An ICC header takes 128 bytes, so this cut keeps the header but loses most of what follows.
    QByteArray truncated = fixtures::srgbProfile().left(200);
    EXPECT_FALSE(ColorTransform::fromIccProfile(truncated));
    // Refused in turn: a white point with a zero X, a range whose minimum lies above its maximum,
    // and a white point that is not a number.
    EXPECT_FALSE(ColorTransform::lab({0, 1, 0}));
    EXPECT_FALSE(ColorTransform::lab({0.95, 1, 1.09}, {10, -10, 0, 1}));
    EXPECT_FALSE(ColorTransform::lab({0.95, std::nan(""), 1.09}));
}
