#include "Platform/MuDocument.h"
#include "support/PdfBuilder.h"

#include <qpdf/QPDF.hh>

#include <gtest/gtest.h>

// The libraries work together: qpdf parses what the builder wrote, MuPDF renders it.
TEST(Toolchain, FixtureParsedByQpdfAndRenderedByMupdf) {
    QByteArray bytes = fixtures::textPdf({"HELLO WORLD"}, 300, 200);

    QPDF pdf;
    pdf.processMemoryFile("fixture", bytes.constData(), size_t(bytes.size()));
    ASSERT_EQ(pdf.getAllPages().size(), 1u);

    auto doc = Platform::MuDocument::open(bytes);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->pageCount(), 1);
    QImage image = doc->render(0, 72);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), 300);
    EXPECT_EQ(image.height(), 200);

    // The text stands at y = 100 from the bottom, 24 points high: dark pixels there, none in
    // the bottom band.
    int darkInText = 0, darkBelow = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) >= 128) continue;
            if (y >= 70 && y <= 105) ++darkInText;
            if (y > 150) ++darkBelow;
        }
    EXPECT_GT(darkInText, 200);
    EXPECT_EQ(darkBelow, 0);
}

TEST(Toolchain, NonPdfDataOpensNothing) {
    EXPECT_EQ(Platform::MuDocument::open(QByteArray("not a pdf at all")), nullptr);
    EXPECT_EQ(Platform::MuDocument::open(QByteArray()), nullptr);
}
