// Objects that several sources repeat are written once.
#include "SmartPDF/SmartPDFDocument.h"
#include "SmartPDF/SmartPDFPage.h"
#include "support/PdfBuilder.h"

#include <qpdf/QPDF.hh>

#include <QImage>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Noise compresses badly, so that a copy written twice shows in the size.
std::string noise(int bytes, std::uint32_t seed) {
    // A linear congruential generator: the product wraps at 32 bits, which is well defined for an
    // unsigned type. The top byte is taken because the low bits of such a generator repeat after
    // short periods and would compress well. Seed 7 gives 1025555898 after one step, and
    // 1025555898 >> 24 makes the first byte 61. The same seed always gives the same bytes.
    std::string data(std::size_t(bytes), '\0');
    for (char& c : data) {
        seed = seed * 1664525u + 1013904223u;
        c = char(seed >> 24);
    }
    return data;
}

// Three bytes a pixel, so the default side of 16 needs 768 bytes. The seed is fixed, so two calls
// with one side give equal images.
fixtures::ImageSpec noiseImage(int side = 16) {
    fixtures::ImageSpec image;
    image.width = side;
    image.height = side;
    image.data = noise(side * side * 3, 7);
    image.filter = "/FlateDecode";
    return image;
}

// One page showing `word` in Helvetica (font and descriptor indirect) over `image`.
QByteArray wordAndImagePdf(const std::string& word, const fixtures::ImageSpec& image) {
    fixtures::PdfBuilder builder;
    QPDF& pdf = builder.pdf();
    // Descriptor and font are made indirect so that each source file carries them as objects of
    // their own. Written inline in the resources, they would not be listed by getAllObjects() and
    // countObjects() would miss them.
    QPDFObjectHandle descriptor = pdf.makeIndirectObject(QPDFObjectHandle::parse(
        "<< /Type /FontDescriptor /FontName /Helvetica /Flags 32 /FontBBox [-166 -225 1000 931] "
        "/ItalicAngle 0 /Ascent 718 /Descent -207 /CapHeight 718 /StemV 88 >>"));
    QPDFObjectHandle font = pdf.makeIndirectObject(QPDFObjectHandle::parse(
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"));
    font.replaceKey("/FontDescriptor", descriptor);
    QPDFObjectHandle resources = QPDFObjectHandle::parse("<< /Font << >> /XObject << >> >>");
    resources.getKey("/Font").replaceKey("/F1", font);
    resources.getKey("/XObject").replaceKey("/Im0", builder.makeImage(image));
    // The image covers x 100 to 200 and y 20 to 120, and the text sits on a baseline at y 200, so
    // neither hides the other. The word goes into a PDF string unescaped: one with an unbalanced
    // parenthesis or a backslash would break the content.
    builder.addPage(300, 300,
                    "q 100 0 0 100 100 20 cm /Im0 Do Q BT /F1 24 Tf 40 200 Td (" + word +
                        ") Tj ET\n",
                    resources);
    return builder.bytes();
}

struct Counts {
    int images = 0;
    int fonts = 0;
    int descriptors = 0;
    int pages = 0;
};

// Counts over the whole object table and not over what the pages refer to, so a second copy shows
// even if it is equal to the first. QPDF reads from the caller's buffer without copying it, so
// `data` has to outlive `pdf`, as it does here.
Counts countObjects(const QByteArray& data) {
    QPDF pdf;
    pdf.processMemoryFile("written", data.constData(), std::size_t(data.size()));
    Counts counts;
    for (QPDFObjectHandle object : pdf.getAllObjects()) {
        // An image is a stream and keeps its keys in the stream's dictionary, while fonts and
        // descriptors are plain dictionaries.
        QPDFObjectHandle dict = object.isStream() ? object.getDict() : object;
        if (!dict.isDictionary()) continue;
        if (dict.getKey("/Subtype").isNameAndEquals("/Image")) ++counts.images;
        if (dict.getKey("/Type").isNameAndEquals("/Font")) ++counts.fonts;
        if (dict.getKey("/Type").isNameAndEquals("/FontDescriptor")) ++counts.descriptors;
    }
    counts.pages = int(pdf.getAllPages().size());
    return counts;
}

// Both pages of two one-page sources in one document, written and read back.
std::shared_ptr<SmartPDFDocument> joined(const QByteArray& first, const QByteArray& second,
                                         QByteArray* written) {
    // Both sources stay alive until the joined document has been written. The first source becomes
    // page 0 and the second page 1, the order in which the test looks for their words.
    auto a = SmartPDFDocument::initWithData(first);
    auto b = SmartPDFDocument::initWithData(second);
    SmartPDFDocument both;
    both.insertPage(a->page(0), 0);
    both.insertPage(b->page(0), 1);
    *written = both.dataRepresentation();
    return SmartPDFDocument::initWithData(*written);
}

struct Case {
    const char* name;
    // Serves as a flag: the test only asks whether it is empty, so the "x" of the case list is
    // never used as data.
    std::string secondByteFlip;  // data of the second image differs in its first byte
    std::string secondExtra;     // dictionary entry only the second image has
    int images;
};

class DuplicateObjects : public ::testing::TestWithParam<Case> {};

TEST_P(DuplicateObjects, IdenticalStreamsAreWrittenOnceAndOthersStaySeparate) {
    const Case& c = GetParam();
    fixtures::ImageSpec image = noiseImage();
    fixtures::ImageSpec other = image;
    // Flipping the lowest bit turns the first byte from 61 into 60. Length and dictionary stay
    // equal, so only a comparison of the stream's data can tell the two images apart.
    if (!c.secondByteFlip.empty()) other.data[0] = char(other.data[0] ^ 1);
    other.extraEntries = c.secondExtra;
    const QByteArray first = wordAndImagePdf("ALPHA", image);
    const QByteArray second = wordAndImagePdf("BRAVO", other);

    QByteArray written;
    auto doc = joined(first, second, &written);
    ASSERT_NE(doc, nullptr);
    const Counts counts = countObjects(written);
    EXPECT_EQ(counts.pages, 2);
    EXPECT_EQ(counts.images, c.images);
    // The fonts and their descriptors are equal in every case.
    EXPECT_EQ(counts.fonts, 1);
    EXPECT_EQ(counts.descriptors, 1);

    EXPECT_TRUE(doc->page(0)->string().contains("ALPHA"));
    EXPECT_TRUE(doc->page(1)->string().contains("BRAVO"));
    const QByteArray originals[] = {first, second};
    // Sharing must not change what is shown: each page has to render exactly like the page of its
    // own source, which would fail if the wrong image were shared.
    for (int i = 0; i < 2; ++i) {
        auto original = SmartPDFDocument::initWithData(originals[i]);
        EXPECT_EQ(doc->page(i)->render(72, false), original->page(0)->render(72, false))
            << "page " << i;
    }
}

// The name becomes the suffix of the test's name, so it has to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, DuplicateObjects,
    ::testing::Values(Case{"Identical", "", "", 1}, Case{"OneByteDiffers", "x", "", 2},
                      Case{"OneEntryDiffers", "", "/Interpolate true", 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DuplicateObjectsClones, ClonesOfOnePageAreAboutTheSizeOfOnePage) {
    auto doc = SmartPDFDocument::initWithData(wordAndImagePdf("CLONE", noiseImage(64)));
    ASSERT_NE(doc, nullptr);
    const qsizetype single = doc->dataRepresentation().size();
    // 64 * 64 * 3 is 12288 bytes of samples. The noise does not shrink under Flate, so a page that
    // carries it has to be larger than that.
    ASSERT_GT(single, 64 * 64 * 3);  // the noise is most of the page

    constexpr int kClones = 20;
    SmartPDFDocument clones;
    for (int i = 0; i < kClones; ++i) clones.insertPage(doc->page(0)->clone(), i);
    const QByteArray written = clones.dataRepresentation();
    // The allowance for all 20 clones is 20 * 600 = 12000 bytes, less than the 12288 bytes of one
    // more image. A single repeated copy is therefore enough to fail, while each clone still has
    // room for its own page objects.
    EXPECT_LT(written.size(), single + kClones * 600);
    const Counts counts = countObjects(written);
    EXPECT_EQ(counts.pages, kClones);
    EXPECT_EQ(counts.images, 1);

    auto back = SmartPDFDocument::initWithData(written);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->page(kClones - 1)->render(72, false), doc->page(0)->render(72, false));
    EXPECT_TRUE(back->page(kClones - 1)->string().contains("CLONE"));
}

}  // namespace
