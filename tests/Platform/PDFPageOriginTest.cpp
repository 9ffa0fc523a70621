#include "Platform/PDFPageOrigin.h"

#include <gtest/gtest.h>

#include <QPointF>
#include <QRectF>

namespace {

struct Case {
    const char* name;
    int rotation;
    QRectF media;       // of the original page
    QRectF imageMedia;  // of the page showing its rendering
    QPointF point;      // on the original page
    QPointF expected;   // on the image page
};

class ImageTransform : public testing::TestWithParam<Case> {};

// A corner of the page lands where the rendering (turned clockwise as the page is shown)
// puts it; y upwards on both pages.
TEST_P(ImageTransform, PutsAPointWhereTheRenderingShowsIt) {
    const Case& c = GetParam();
    const QPointF got = Platform::imageTransform(c.media, c.rotation, c.imageMedia).map(c.point);
    EXPECT_NEAR(got.x(), c.expected.x(), 1e-9);
    EXPECT_NEAR(got.y(), c.expected.y(), 1e-9);
}

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

INSTANTIATE_TEST_SUITE_P(
    PDFPageOrigin, ImageTransform,
    testing::Values(
        Case{"UprightOffsetMedia", 0, {10, 20, 100, 200}, {0, 0, 100, 200}, {110, 220}, {100, 200}},
        Case{"UprightHalfScale", 0, {0, 0, 100, 200}, {0, 0, 50, 100}, {100, 200}, {50, 100}},
        Case{"QuarterBottomLeftGoesTopLeft", 90, {0, 0, 100, 200}, {0, 0, 200, 100}, {0, 0}, {0, 100}},
        Case{"QuarterBottomRightGoesBottomLeft", 90, {0, 0, 100, 200}, {0, 0, 200, 100}, {100, 0}, {0, 0}},
        Case{"HalfTurn", 180, {5, 5, 100, 200}, {0, 0, 100, 200}, {5, 5}, {100, 200}},
        Case{"ThreeQuartersBottomLeftGoesBottomRight", 270, {0, 0, 100, 200}, {0, 0, 200, 100}, {0, 0}, {200, 0}},
        Case{"ThreeQuartersTopLeftGoesBottomLeft", 270, {0, 0, 100, 200}, {0, 0, 200, 100}, {0, 200}, {0, 0}}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
