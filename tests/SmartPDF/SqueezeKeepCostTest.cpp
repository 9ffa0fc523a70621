// The builder weighs a page by what keeping it costs in the document: its own objects and its
// share of what it uses with other pages.
#include "BuilderFixture.h"

#include "SmartPDF/SmartPDFSqueezeModes.h"

#include <random>
#include <string>

namespace {

// A book: pages of several lines of text in one Type 3 font whose glyphs are drawn by paths
// of many small rectangles, so that the font is far larger than any page's own content.
QByteArray bookPdf(int pages) {
    fixtures::PdfBuilder builder;
    QPDF& pdf = builder.pdf();
    std::mt19937 random(5);
    QPDFObjectHandle procs = QPDFObjectHandle::newDictionary();
    std::string differences, widths;
    for (char c = 'A'; c <= 'Z'; ++c) {
        std::string glyph = "600 0 0 0 600 700 d1\n";
        for (int r = 0; r < 120; ++r)
            glyph += std::to_string(random() % 560) + " " + std::to_string(random() % 660) +
                     " " + std::to_string(8 + random() % 40) + " " +
                     std::to_string(8 + random() % 40) + " re f\n";
        procs.replaceKey(std::string("/") + c, builder.makeStream(fixtures::flate(glyph),
                                                                  "<< /Filter /FlateDecode >>"));
        differences += std::string(" /") + c;
        widths += " 600";
    }
    QPDFObjectHandle font = pdf.makeIndirectObject(QPDFObjectHandle::parse(
        "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 600 700] /FontMatrix [0.001 0 0 0.001 0 0] "
        "/FirstChar 65 /LastChar 90 /Widths [" + widths + "] /Encoding << /Type /Encoding "
        "/Differences [65" + differences + "] >> /Resources << >> >>"));
    font.replaceKey("/CharProcs", procs);
    QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
    resources.replaceKey("/Font", QPDFObjectHandle::newDictionary());
    resources.getKey("/Font").replaceKey("/T3", font);
    const char* words[] = {"ALPHA", "BRAVO", "CHARLIE", "DELTA", "ECHO", "FOXTROT", "GOLF"};
    for (int p = 0; p < pages; ++p) {
        std::string content = "BT /T3 14 Tf\n";
        for (int line = 0; line < 12; ++line)
            for (int w = 0; w < 5; ++w)
                content += "1 0 0 1 " + std::to_string(72 + 90 * w) + " " +
                           std::to_string(720 - 20 * line) + " Tm (" +
                           words[(p + line + w) % 7] + ") Tj\n";
        content += "ET\n";
        builder.addPage(612, 792, fixtures::flate(content), resources.shallowCopy());
        QPDFObjectHandle page = std::vector<QPDFObjectHandle>(pdf.getAllPages()).back();
        page.getKey("/Contents").getDict().replaceKey("/Filter", QPDFObjectHandle::newName("/FlateDecode"));
    }
    return builder.bytes();
}

class KeepCostTest : public BuilderTest {
protected:
    // Every page squeezed with `mode` the way the compression command does, then saved.
    QByteArray squeezedWith(const QByteArray& pdf, const SmartPDFSqueezeModePtr& mode) {
        EXPECT_TRUE(manager.load(pdf));
        for (const SmartPDFPageMeta& record : manager.pagesMeta())
            manager.store(record.id(), [&](SmartPDFPageMeta& meta) { meta.squeeze = mode; });
        return manager.documentData().value_or(QByteArray());
    }
    static std::vector<QString> texts(const QByteArray& pdf) {
        std::vector<QString> result;
        auto doc = SmartPDFDocument::initWithData(pdf);
        for (const auto& page : doc->smartPages()) result.push_back(page->string().simplified());
        return result;
    }
};

TEST_F(KeepCostTest, BookSharingOneFontIsNoLargerWithEveryPresetAndKeepsItsText) {
    const QByteArray book = bookPdf(24);
    const std::vector<QString> before = texts(book);
    ASSERT_EQ(before.size(), 24u);
    ASSERT_TRUE(before[0].startsWith("ALPHA BRAVO")) << before[0].toStdString();
    for (const char* preset : {"strong", "medium", "low"}) {
        SCOPED_TRACE(preset);
        const QByteArray saved = squeezedWith(book, squeezeMode(preset));
        ASSERT_FALSE(saved.isEmpty());
        EXPECT_LE(saved.size(), book.size());
        EXPECT_EQ(texts(saved), before);
        for (const auto& page : manager.pdfDoc()->smartPages()) EXPECT_FALSE(page->origin().image);
    }
}

// Two pages showing one large scan: each pays half of it, which is still more than its image.
TEST_F(KeepCostTest, PageWhoseImageIsSmallerThanItsShareBecomesAnImage) {
    fixtures::PdfBuilder builder;
    std::mt19937 random(3);
    fixtures::ImageSpec scan;
    scan.width = scan.height = 400;
    scan.data.resize(size_t(scan.width * scan.height * 3));
    for (char& c : scan.data) c = char(random() & 0xff);
    scan.filter = "/FlateDecode";
    QPDFObjectHandle image = builder.makeImage(scan);
    for (int i = 0; i < 2; ++i) builder.addXObjectPage({{"/Im0", image}}, 288, 288);
    for (QPDFObjectHandle page : std::vector<QPDFObjectHandle>(builder.pdf().getAllPages()))
        page.replaceKey("/Contents", builder.makeStream("q 288 0 0 288 0 0 cm /Im0 Do Q"));
    const QByteArray pdf = builder.bytes();

    const QByteArray saved = squeezedWith(pdf, strong());
    for (const auto& page : manager.pdfDoc()->smartPages()) EXPECT_TRUE(page->origin().image);
    EXPECT_LT(saved.size(), pdf.size() / 2);
}

// A page that costs less than any encoding of its rendering could is kept without rendering.
TEST_F(BuilderTest, PageCheaperThanAnySqueezeOfItIsKeptUnrendered) {
    fillWith(fixtures::textPdf({"Short"}));
    SmartPDFPageMeta record = *manager.meta(0);
    record.squeeze = squeezeMode("low");
    testing::internal::CaptureStdout();
    auto page = manager.buildPage(record);
    const std::string printed = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->origin().image);
    EXPECT_EQ(page->content().object, record.originalPage->content().object);

    EXPECT_EQ(printed.find("Result SmartImageMeta"), std::string::npos) << printed;
    EXPECT_EQ(output.count(QStringLiteral("Keep page: "), true), 1);
}

}  // namespace
