#include <gtest/gtest.h>

#include "Kit/OCR/TesseractInput.h"

namespace {

struct ResolutionCase {
    const char* name;
    QSize size;
    double dpi;         // the page image's
    double readingDpi;  // asked for
    QSize read;         // the size Tesseract is given
    double readDpi;     // and its resolution (0: unknown)
};

class ReadingResolution : public ::testing::TestWithParam<ResolutionCase> {};

// Images of a known resolution are read at the reading one, unless they are close to it;
// images without one are read as they are.
TEST_P(ReadingResolution, BringsTheImageToIt) {
    const ResolutionCase& c = GetParam();
    QImage page(c.size, QImage::Format_RGB32);
    page.fill(Qt::white);
    const TesseractInput input = TesseractInput::of(page, c.dpi, c.readingDpi);
    EXPECT_EQ(input.image.size(), c.read);
    EXPECT_NEAR(input.scaleX, double(c.read.width()) / c.size.width(), 1e-9);
    EXPECT_NEAR(input.scaleY, double(c.read.height()) / c.size.height(), 1e-9);
    EXPECT_NEAR(input.dpi, c.readDpi, 0.5);
}

INSTANTIATE_TEST_SUITE_P(
    TesseractInputTest, ReadingResolution,
    ::testing::Values(
        // A letter page rendered into the recognition square: 388 dpi.
        ResolutionCase{"Above", QSize(3300, 4267), 388, 300, QSize(2552, 3299), 300},
        ResolutionCase{"Below", QSize(800, 981), 150, 300, QSize(1600, 1962), 300},
        ResolutionCase{"Close", QSize(2550, 3300), 310, 300, QSize(2550, 3300), 310},
        ResolutionCase{"Unknown", QSize(2550, 3300), 72, 300, QSize(2550, 3300), 0},
        ResolutionCase{"OwnAsked", QSize(3300, 4267), 388, 0, QSize(3300, 4267), 388},
        // Never beyond what Tesseract takes, whatever the resolution says.
        ResolutionCase{"Huge", QSize(40000, 200), 300, 300, QSize(16000, 80), 120}),
    [](const auto& info) { return std::string(info.param.name); });

// Grey pages rendered in colour are read as grey; colour stays colour; transparent parts are
// paper.
TEST(TesseractInputTest, PixelsTakeTheFormTesseractReads) {
    QImage grey(40, 30, QImage::Format_RGB32);
    grey.fill(qRgb(90, 90, 90));
    EXPECT_EQ(TesseractInput::of(grey, 300).bytesPerPixel, 1);
    EXPECT_EQ(TesseractInput::of(grey, 300).image.format(), QImage::Format_Grayscale8);

    QImage colour = grey;
    colour.setPixel(39, 29, qRgb(200, 10, 10));
    EXPECT_EQ(TesseractInput::of(colour, 300).bytesPerPixel, 4);

    QImage clear(40, 30, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    const TesseractInput paper = TesseractInput::of(clear, 300);
    ASSERT_EQ(paper.bytesPerPixel, 1);
    EXPECT_EQ(qGray(paper.image.pixel(20, 15)), 255);
}

}  // namespace
