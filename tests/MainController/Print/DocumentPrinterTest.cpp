/*
 * Prints documents built in memory to PDF files in a temporary folder, then reads those files back
 * to see what reached the paper. The parameterised test prints one all-black page and renders the
 * printed sheet at 72 dpi, where a pixel is a point, so the dark rectangle gives the size and
 * place of the page directly. The other tests cover a page range, a progress callback that stops
 * the print, and a document with no pages.
 */
#include "MainController/Print/DocumentPrinter.h"
#include "Platform/PDFPage.h"
#include "SmartPDF/SmartPDFDocument.h"
#include "support/PdfBuilder.h"

#include <QPageLayout>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A page of that size in points, black all over, so that where it lands shows on the paper.
QByteArray blackPagePdf(double width, double height) {
    fixtures::PdfBuilder builder;
    // The content sets black as the fill colour and fills a rectangle from the origin to the full
    // page size. std::to_string writes six decimals, such as 1200.000000, which PDF accepts as a
    // number.
    builder.addPage(
        width, height,
        "0 0 0 rg 0 0 " + std::to_string(width) + " " + std::to_string(height) + " re f");
    return builder.bytes();
}

// The rectangle of the dark pixels of an image; empty when there are none.
QRect darkArea(const QImage& image) {
    // A default QRect is null, and uniting a null rectangle with another gives the other, so the
    // first dark pixel starts the area without a special case.
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) area |= QRect(x, y, 1, 1);
    return area;
}

struct Case {
    const char* name;
    double width, height;            // the page, points
    // The scale is the smaller of the two ratios of printable area to page, and at most 1. For
    // 1200 x 1600 these are 523 / 1200 = 0.436 and 770 / 1600 = 0.481; the width decides, and 1600
    // * 0.436 gives a height of 697.3.
    double drawnWidth, drawnHeight;  // where it lands on the paper, points
};

// A4 portrait with half-inch margins: a printable area of 523 x 770 points.
class DocumentPrinterTest : public ::testing::TestWithParam<Case> {};

TEST_P(DocumentPrinterTest, PagesAreReducedToFitNeverEnlargedNorTurned) {
    const Case& c = GetParam();
    auto document = SmartPDFDocument::initWithData(blackPagePdf(c.width, c.height));
    ASSERT_TRUE(document);
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("printed.pdf"));
    // Two printer dots to a point, so mixing up dots and points would show as a wrong size.
    printer.setResolution(144);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(36, 36, 36, 36), QPageLayout::Point));
    printer.setDocName("Quillo");
    QString error;
    ASSERT_TRUE(DocumentPrinter::print(*document, printer, &error)) << error.toStdString();

    auto printed = SmartPDFDocument::initWithURL(QUrl::fromLocalFile(dir.filePath("printed.pdf")));
    ASSERT_TRUE(printed);
    ASSERT_EQ(printed->pageCount(), 1);
    EXPECT_EQ(printed->title(), "Quillo");
    const QRect dark = darkArea(printed->pageAtIndex(0)->render(72));
    // The tolerance of two pixels takes up rounding to whole dots and pixels at the edges.
    EXPECT_NEAR(dark.width(), c.drawnWidth, 2);
    EXPECT_NEAR(dark.height(), c.drawnHeight, 2);
    // In the middle of the printable area.
    EXPECT_NEAR(dark.center().x(), 595.0 / 2, 2);
    EXPECT_NEAR(dark.center().y(), 842.0 / 2, 2);
}

// The landscape case would fill more of the paper if turned. Unturned, its width decides: 523 /
// 800 = 0.654, and 300 * 0.654 = 196.1.
INSTANTIATE_TEST_SUITE_P(
    Pages, DocumentPrinterTest,
    ::testing::Values(Case{"LargerThanThePaperIsReduced", 1200, 1600, 523, 697.3},
                      Case{"SmallerThanThePaperIsNotEnlarged", 200, 100, 200, 100},
                      Case{"LandscapeOnPortraitIsNotTurned", 800, 300, 523, 196.1}),
    [](const auto& info) { return info.param.name; });

TEST(DocumentPrinterRangeTest, PrintsThePagesOfTheRange) {
    auto document =
        SmartPDFDocument::initWithData(fixtures::textPdf({"one", "two", "three", "four"}));
    ASSERT_TRUE(document);
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("range.pdf"));
    printer.setResolution(72);
    printer.setPrintRange(QPrinter::PageRange);
    // Page numbers count from 1 and both ends belong to the range, so 2 to 3 is two sheets.
    printer.setFromTo(2, 3);
    ASSERT_TRUE(DocumentPrinter::print(*document, printer));
    auto printed = SmartPDFDocument::initWithURL(QUrl::fromLocalFile(dir.filePath("range.pdf")));
    ASSERT_TRUE(printed);
    EXPECT_EQ(printed->pageCount(), 2);
}

TEST(DocumentPrinterRangeTest, ProgressCountsTheSheetsAndCanStopThePrint) {
    auto document = SmartPDFDocument::initWithData(fixtures::textPdf({"one", "two", "three"}));
    ASSERT_TRUE(document);
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("stopped.pdf"));
    printer.setResolution(72);
    std::vector<std::pair<int, int>> seen;
    QString error;
    // Returning false from the callback stops the print. It does so at the second of three sheets,
    // so no call with 3 may follow, and print reports failure with the error "stopped".
    EXPECT_FALSE(DocumentPrinter::print(*document, printer, &error, [&](int done, int total) {
        seen.emplace_back(done, total);
        return done < 2;
    }));
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}}));
    EXPECT_EQ(error, "stopped");
}

TEST(DocumentPrinterRangeTest, DocumentWithoutPagesIsRefused) {
    SmartPDFDocument empty;
    QPrinter printer;
    QString error;
    EXPECT_FALSE(DocumentPrinter::print(empty, printer, &error));
    // The wording of the error is left open; it just has to be there for the caller to show.
    EXPECT_FALSE(error.isEmpty());
}

}  // namespace
