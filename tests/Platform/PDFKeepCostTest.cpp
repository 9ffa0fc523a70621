#include "Platform/PDFKeepCost.h"
#include "support/PdfBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

// Incompressible bytes, so that a stream's size is what it holds.
std::string noise(size_t size) {
    std::mt19937 random(11);
    std::string data(size, '\0');
    for (char& c : data) c = char(random() & 0xff);
    return data;
}

constexpr size_t kBig = 60000;

struct Case {
    const char* name;
    // Builds the pages; the big stream (kBig bytes of data) goes where the case says.
    std::function<void(fixtures::PdfBuilder&, QPDFObjectHandle big)> build;
    // Per page: how many times kBig its cost holds (its share of the big stream).
    std::vector<double> shares;
};

class KeepCosts : public testing::TestWithParam<Case> {};

// Each page pays for its own objects and its share of what it uses with others: kBig bytes
// used by k pages cost kBig / k on each, and once on a page that uses it twice.
TEST_P(KeepCosts, ShareWhatPagesUseTogether) {
    const Case& c = GetParam();
    fixtures::PdfBuilder builder;
    QPDFObjectHandle big = builder.makeStream(noise(kBig), "<< /Type /XObject /Subtype /Form "
                                                           "/BBox [0 0 1 1] /Filter /FlateDecode >>");
    c.build(builder, big);
    const std::vector<Platform::PDFPageCost> costs = Platform::keepCosts(builder.pdf());
    ASSERT_EQ(costs.size(), c.shares.size());
    for (size_t i = 0; i < costs.size(); ++i) {
        const double expected = c.shares[i] * double(kBig);
        EXPECT_GE(double(costs[i].keep), expected) << "page " << i;
        EXPECT_LE(double(costs[i].keep), expected + 400) << "page " << i;
    }
}

QPDFObjectHandle xobjects(std::map<std::string, QPDFObjectHandle> entries) {
    QPDFObjectHandle dict = QPDFObjectHandle::newDictionary();
    for (auto& [name, object] : entries) dict.replaceKey(name, object);
    QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
    resources.replaceKey("/XObject", dict);
    return resources;
}

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

INSTANTIATE_TEST_SUITE_P(
    PDFKeepCost, KeepCosts,
    testing::Values(
        Case{"OwnStream",
             [](fixtures::PdfBuilder& b, QPDFObjectHandle big) {
                 b.addPage(612, 792, "/X Do", xobjects({{"/X", big}}));
             },
             {1.0}},
        Case{"SharedByTwo",
             [](fixtures::PdfBuilder& b, QPDFObjectHandle big) {
                 b.addPage(612, 792, "/X Do", xobjects({{"/X", big}}));
                 b.addPage(612, 792, "/X Do", xobjects({{"/X", big}}));
             },
             {0.5, 0.5}},
        Case{"SharedByFourOfFive",
             [](fixtures::PdfBuilder& b, QPDFObjectHandle big) {
                 for (int i = 0; i < 4; ++i) b.addPage(612, 792, "/X Do", xobjects({{"/X", big}}));
                 b.addPage(612, 792, "");
             },
             {0.25, 0.25, 0.25, 0.25, 0.0}},
        Case{"UsedTwiceOnOnePage",
             [](fixtures::PdfBuilder& b, QPDFObjectHandle big) {
                 b.addPage(612, 792, "/X Do /Y Do", xobjects({{"/X", big}, {"/Y", big}}));
                 b.addPage(612, 792, "");
             },
             {1.0, 0.0}},
        Case{"ReachedThroughAForm",
             [](fixtures::PdfBuilder& b, QPDFObjectHandle big) {
                 QPDFObjectHandle form = b.makeStream("/X Do", "<< /Type /XObject /Subtype /Form "
                                                               "/BBox [0 0 1 1] >>");
                 form.getDict().replaceKey("/Resources", xobjects({{"/X", big}}));
                 b.addPage(612, 792, "/F Do", xobjects({{"/F", form}}));
                 b.addPage(612, 792, "/X Do", xobjects({{"/X", big}}));
             },
             {0.5, 0.5}}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// A content stream that isn't compressed in the file counts as the writer will compress it.
TEST(KeepCosts, UncompressedContentCountsCompressed) {
    fixtures::PdfBuilder builder;
    std::string content;
    for (int i = 0; i < 4000; ++i) content += "BT /F1 12 Tf 72 700 Td (the same line) Tj ET\n";
    builder.addPage(612, 792, content);
    const std::vector<Platform::PDFPageCost> costs = Platform::keepCosts(builder.pdf());
    ASSERT_EQ(costs.size(), 1u);
    EXPECT_LT(costs[0].keep, std::int64_t(content.size() / 20));
    EXPECT_GT(costs[0].text, 0);
    EXPECT_LE(costs[0].text, costs[0].keep) << "the text is part of the page";
}

}  // namespace
