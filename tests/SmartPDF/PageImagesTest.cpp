/*
 * Builds small PDF documents in memory, walks the images of a page and compares what comes out
 * with what the page holds. A walk has three results: the images handed over with their names, the
 * lines printed on the way, and an error for the page as a whole. Trouble with one image goes to
 * the printed lines and the walk goes on, while trouble with the page itself is returned to the
 * caller. Most tests read these results through walkPage; the last two call forEachImage directly,
 * to cover pages of the PDF layer and walks on several threads.
 */
#include "SmartPDF/PageImages.h"

#include "ImageWalk.h"
#include "Platform/PDFPage.h"
#include "Platform/PDFSource.h"
#include "SmartPDF/SmartPDFOutput.h"
#include "support/JpegFixture.h"
#include "support/PdfBuilder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <thread>

using namespace SmartPDF;
using fixtures::ImageSpec;
using fixtures::walkPage;
using Lines = std::vector<std::string>;

namespace {

// An image with three bytes for each pixel, so 2 x 3 pixels take 18 bytes. Bits and colour space
// keep the defaults of ImageSpec. The cast comes first so that the product is computed as size_t.
ImageSpec rgb(int w, int h) {
    ImageSpec spec;
    spec.width = w;
    spec.height = h;
    spec.data = std::string(size_t(w) * h * 3, '\x40');
    spec.filter = "/FlateDecode";
    return spec;
}

// Takes the data as given and does not check it against the layout, so a caller that wants a valid
// image has to supply enough bytes itself.
ImageSpec imageSpec(int w, int h, int bpc, std::string space, std::string data,
                std::string filter = "") {
    ImageSpec spec;
    spec.width = w;
    spec.height = h;
    spec.bitsPerComponent = bpc;
    spec.colorSpace = std::move(space);
    spec.data = std::move(data);
    spec.filter = std::move(filter);
    return spec;
}

}  // namespace

// Having no images is a normal result: no error is returned and not even a name is printed.
TEST(PageImages, PageWithoutXObjectsReportsNothing) {
    fixtures::PdfBuilder b;
    auto w = walkPage(b.addTextPage("no images"));
    EXPECT_FALSE(w.error);
    EXPECT_TRUE(w.images.empty());
    EXPECT_TRUE(w.lines.empty());
}

// The entries are given as Im2, Fm0, Im1 and come out as Im1, Im2, so the order is that of the
// keys. The form leaves no trace in the lines either, and names lose their leading slash.
TEST(PageImages, TwoImagesAndAFormGiveTwoImagesInKeyOrder) {
    fixtures::PdfBuilder b;
    QPDFObjectHandle form = b.pdf().makeIndirectObject(
        b.makeStream("", "<< /Type /XObject /Subtype /Form /BBox [0 0 10 10] >>"));
    auto w = walkPage(b.addXObjectPage(
        {{"/Im2", b.makeImage(rgb(4, 4))}, {"/Fm0", form}, {"/Im1", b.makeImage(rgb(2, 3))}}));
    EXPECT_FALSE(w.error);
    ASSERT_EQ(w.images.size(), 2u);
    EXPECT_EQ(w.images[0].first, "Im1");
    EXPECT_EQ(w.images[0].second.bitmap().height(), 3);
    EXPECT_EQ(w.images[1].first, "Im2");
    EXPECT_EQ(w.lines, (Lines{"Im1", "Im2"}));
}

// The name of an image is printed before its error, which is how a reader of the output can tell
// whose error it is. B prints its name alone because it succeeds.
TEST(PageImages, ErrorOfOneImageIsPrintedAndTheOthersAreStillReported) {
    fixtures::PdfBuilder b;
    ImageSpec broken = rgb(2, 2);
    broken.colorSpace = "/CalRGB";
    auto w = walkPage(b.addXObjectPage({{"/A", b.makeImage(broken)}, {"/B", b.makeImage(rgb(2, 2))}}));
    EXPECT_FALSE(w.error);
    ASSERT_EQ(w.images.size(), 1u);
    EXPECT_EQ(w.images[0].first, "B");
    EXPECT_EQ(w.lines, (Lines{"A", "unkownColorSpace(\"CalRGB\")", "B"}));
}

// The checks run from the outside in: first whether there is an object at all, then whether it is
// a dictionary, then whether its resources can be read. Each stage has its own error.
TEST(PageImages, ErrorsOfThePageReachTheCaller) {
    fixtures::PdfBuilder b;
    EXPECT_EQ(walkPage(QPDFObjectHandle()).error, PDFReadError::couldNotGetPageReference());
    EXPECT_EQ(walkPage(QPDFObjectHandle::newNull()).error,
              PDFReadError::couldNotGetPageReference());
    EXPECT_EQ(walkPage(QPDFObjectHandle::newInteger(3)).error,
              PDFReadError::couldNotOpenPageDictionary());
    QPDFObjectHandle page = b.addTextPage("x");
    page.removeKey("/Resources");
    EXPECT_EQ(walkPage(page).error, PDFReadError::couldNotReadResources());
    // Resources of the wrong type give the same error as absent ones.
    page.replaceKey("/Resources", QPDFObjectHandle::newArray());
    EXPECT_EQ(walkPage(page).error, PDFReadError::couldNotReadResources());
    // Resources inherited from the page tree are not looked up.
    QPDFObjectHandle inherited = b.addImagePage(rgb(2, 2), 10, 10);
    b.pdf().getRoot().getKey("/Pages").replaceKey("/Resources", inherited.getKey("/Resources"));
    inherited.removeKey("/Resources");
    EXPECT_EQ(walkPage(inherited).error, PDFReadError::couldNotReadResources());
}

// Rows are packed to whole bytes and not padded further: 100 pixels x 3 bytes are 300 bytes, 10
// pixels of 1 bit are 2 bytes.
TEST(PageImages, RawImagesKeepTheirLayout) {
    fixtures::PdfBuilder b;
    auto w = walkPage(b.addImagePage(rgb(100, 50), 100, 50));
    ASSERT_EQ(w.images.size(), 1u);
    ASSERT_EQ(w.images[0].second.kind(), ExtractedImage::Kind::bitmap);
    const RawBitmap& bitmap = w.images[0].second.bitmap();
    EXPECT_EQ(bitmap.width(), 100);
    EXPECT_EQ(bitmap.bitsPerPixel(), 24);
    EXPECT_EQ(bitmap.bytesPerRow(), 300);

    ImageSpec gray;
    gray.width = 10;
    gray.height = 2;
    gray.bitsPerComponent = 1;
    gray.colorSpace = "/DeviceGray";
    // The length is passed because the literal contains zero bytes, at which a plain C string
    // would end. Each row is 10 bits of pixels and 6 bits of filling.
    gray.data = std::string("\xff\xc0\x00\x00", 4);
    gray.extraEntries = "/Decode [1 0]";
    auto g = walkPage(b.addImagePage(gray, 10, 2));
    ASSERT_EQ(g.images.size(), 1u);
    const RawBitmap& mono = g.images[0].second.bitmap();
    EXPECT_EQ(mono.bytesPerRow(), 2);
    EXPECT_EQ(mono.bitsPerPixel(), 1);
    EXPECT_EQ(mono.decode(), (std::vector<double>{1, 0}));
}

TEST(PageImages, IndexedImageOfFullTableHasOneComponent) {
    fixtures::PdfBuilder b;
    // 256 entries x 3 bytes, the largest table that 8-bit indices can address.
    std::string table(768, '\x10');
    ImageSpec spec;
    spec.width = 4;
    spec.height = 4;
    spec.data = std::string(16, '\xff');
    // Written by unparse, which escapes the bytes as PDF syntax needs, so the table can hold any
    // values.
    spec.colorSpace = "[/Indexed /DeviceRGB 255 " + QPDFObjectHandle::newString(table).unparse() + "]";
    auto w = walkPage(b.addImagePage(spec, 4, 4));
    ASSERT_EQ(w.images.size(), 1u);
    EXPECT_EQ(w.images[0].second.bitmap().colorSpace()->components(), 1);
    EXPECT_EQ(w.images[0].second.bitmap().bitsPerPixel(), 8);

    // The table grows by one entry to 771 bytes = 257 x 3. Its length is therefore right, and only
    // the highest index of 256 can be the reason for the refusal.
    spec.colorSpace = "[/Indexed /DeviceRGB 256 " +
                      QPDFObjectHandle::newString(table + "abc").unparse() + "]";
    auto over = walkPage(b.addImagePage(spec, 4, 4));
    EXPECT_TRUE(over.images.empty());
    EXPECT_EQ(over.lines, (Lines{"Im0", "corruptColorSpace"}));
}

TEST(PageImages, IndexedLookupMayBeAStream) {
    fixtures::PdfBuilder b;
    QPDFObjectHandle lookup = b.pdf().makeIndirectObject(b.makeStream(fixtures::flate(
        std::string("\xff\x00\x00\x00\x00\xff", 6)), "<< /Filter /FlateDecode >>"));
    QPDFObjectHandle image = b.makeImage(imageSpec(2, 1, 8, "/DeviceGray", std::string("\x00\x01", 2)));
    // A stream can only be referred to, and text parsed on its own cannot hold a reference. The
    // null keeps the place that the next line fills.
    QPDFObjectHandle space = QPDFObjectHandle::parse("[/Indexed /DeviceRGB 1 null]");
    space.setArrayItem(3, lookup);
    image.getDict().replaceKey("/ColorSpace", space);
    auto w = walkPage(b.addXObjectPage({{"/Im0", image}}));
    ASSERT_EQ(w.images.size(), 1u);
    const QImage shown = w.images[0].second.bitmap().toImage();
    // Index 0 selects the bytes ff 00 00 and index 1 the bytes 00 00 ff, which shows that the
    // stream was decompressed before it was used as a table.
    EXPECT_EQ(shown.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(shown.pixel(1, 0), qRgb(0, 0, 255));
}

// A mask carries no colour space, so the walk answers with an error that names the filters of the
// stream, or nil when there are none.
TEST(PageImages, StencilMaskHasNoColorSpace) {
    fixtures::PdfBuilder b;
    ImageSpec mask;
    mask.bitsPerComponent = 1;
    mask.colorSpace = "";
    mask.data = "\x80";
    mask.extraEntries = "/ImageMask true";
    auto plain = walkPage(b.addImagePage(mask, 1, 1));
    EXPECT_EQ(plain.lines, (Lines{"Im0", "noColorSpace(nil)"}));
    mask.filter = "/CCITTFaxDecode";
    mask.data = "\xff\xff";
    auto fax = walkPage(b.addImagePage(mask, 1, 1));
    EXPECT_EQ(fax.lines, (Lines{"Im0", "noColorSpace([\"CCITTFaxDecode\"])"}));
    mask.filter = "[/ASCIIHexDecode 5 /RunLengthDecode]";
    mask.data = "80>";
    // The bad filter array is reported in place of the missing colour space, so the stream's
    // filters are dealt with first.
    auto chain = walkPage(b.addImagePage(mask, 1, 1));
    ASSERT_EQ(chain.lines.size(), 2u);
    EXPECT_EQ(chain.lines[1], "cannotCopyData");  // a filter that is not a name
}

// A JPEG becomes a bitmap when the colour space of the dictionary has as many components as the
// file; otherwise its encoded bytes are handed over unchanged.
TEST(PageImages, JpegIsRetaggedWhenItsComponentsMatchTheColorSpace) {
    fixtures::PdfBuilder b;
    auto jpegImage = [&](int components, const std::string& colorSpace) {
        ImageSpec spec;
        spec.width = 8;
        spec.height = 8;
        spec.filter = "/DCTDecode";
        spec.colorSpace = colorSpace;
        spec.data = fixtures::jpegData(8, 8, components, {0, 255, 0, 0}).toStdString();
        return walkPage(b.addImagePage(spec, 8, 8));
    };
    // Three components under a space of four: no bitmap can be made, and the result still begins
    // with the two bytes that start a JPEG.
    auto threeAsCmyk = jpegImage(3, "/DeviceCMYK");
    ASSERT_EQ(threeAsCmyk.images.size(), 1u);
    EXPECT_EQ(threeAsCmyk.images[0].second.kind(), ExtractedImage::Kind::data);
    EXPECT_TRUE(threeAsCmyk.images[0].second.data().startsWith("\xff\xd8"));

    auto cmyk = jpegImage(4, "/DeviceCMYK");
    ASSERT_EQ(cmyk.images.size(), 1u);
    ASSERT_EQ(cmyk.images[0].second.kind(), ExtractedImage::Kind::bitmap);
    const RawBitmap& bitmap = cmyk.images[0].second.bitmap();
    EXPECT_EQ(bitmap.colorSpace()->family(), ColorSpace::Family::deviceCMYK);
    EXPECT_EQ(bitmap.bitsPerPixel(), 32);
    // The samples 0, 255, 0, 0 read as CMYK are full magenta, so red is high and green low. The
    // bounds leave room for JPEG loss and for the colour conversion.
    const QColor magenta = bitmap.toImage().pixelColor(4, 4);
    EXPECT_GT(magenta.red(), 240);
    EXPECT_LT(magenta.green(), 15);

    auto rgbJpeg = jpegImage(3, "/DeviceRGB");
    ASSERT_EQ(rgbJpeg.images.size(), 1u);
    EXPECT_EQ(rgbJpeg.images[0].second.kind(), ExtractedImage::Kind::bitmap);
    // The first three of the same samples read as RGB are pure green.
    EXPECT_EQ(rgbJpeg.images[0].second.bitmap().toImage().pixelColor(4, 4).green(), 255);

    // No colour space, one that fails (its error is dropped), or bytes that are no JPEG.
    for (const std::string& space : {std::string(), std::string("/CalRGB")}) {
        auto w = jpegImage(3, space);
        ASSERT_EQ(w.images.size(), 1u);
        EXPECT_EQ(w.images[0].second.kind(), ExtractedImage::Kind::data);
        // Only the name is printed: a colour space that fails is no error for a JPEG, since the
        // encoded bytes can still be handed over.
        EXPECT_EQ(w.lines, (Lines{"Im0"}));
    }
    ImageSpec notJpeg = imageSpec(4, 4, 8, "/DeviceRGB", "not a jpeg", "/DCTDecode");
    auto w = walkPage(b.addImagePage(notJpeg, 4, 4));
    ASSERT_EQ(w.images.size(), 1u);
    EXPECT_EQ(w.images[0].second.data(), "not a jpeg");
}

// A general filter in front of the JPEG is undone first and the JPEG is then treated as if it
// stood alone. JPEG 2000 is not decoded here; its bytes pass through as they are.
TEST(PageImages, JpegBehindAGeneralFilterAndJpeg2000) {
    fixtures::PdfBuilder b;
    const QByteArray jpeg = fixtures::jpegData(6, 5, 1, {200});
    // Data and dictionary are put together by hand because the bytes go through two encodings,
    // first JPEG and then Flate. The filter array lists them in the order of decoding.
    QPDFObjectHandle flated = b.pdf().makeIndirectObject(b.makeStream(
        fixtures::flate(jpeg.toStdString()),
        "<< /Subtype /Image /Width 6 /Height 5 /BitsPerComponent 8 /ColorSpace /DeviceGray "
        "/Filter [/FlateDecode /DCTDecode] >>"));
    ImageSpec jpx =
        imageSpec(6, 5, 8, "/DeviceRGB", std::string("\x00\x00\x00\x0cjP  rest", 12), "/JPXDecode");
    auto w = walkPage(b.addXObjectPage({{"/A", flated}, {"/B", b.makeImage(jpx)}}));
    ASSERT_EQ(w.images.size(), 2u);
    ASSERT_EQ(w.images[0].second.kind(), ExtractedImage::Kind::bitmap);
    // The two steps of tolerance cover the loss of JPEG coding.
    EXPECT_NEAR(qGray(w.images[0].second.bitmap().toImage().pixel(2, 2)), 200, 2);
    EXPECT_EQ(w.images[1].second.kind(), ExtractedImage::Kind::data);
    EXPECT_EQ(w.images[1].second.data(), QByteArray::fromStdString(jpx.data));
}

// Pages that come from a parsed source must find their page object again through that source. The
// test walks a page without images, one with a single image, and two whose object cannot be
// reached.
TEST(PageImages, PagesOfThePdfLayerAreWalkedInTheirSource) {
    fixtures::PdfBuilder b;
    b.addTextPage("text only");
    b.addImagePage(rgb(3, 2), 30, 20);
    auto source = Platform::PDFSource::parse(b.bytes());
    ASSERT_TRUE(source);
    ASSERT_EQ(source->pages().size(), 2u);
    auto content = [&](size_t i) {
        // A copy of the page content, to which the source is attached by hand. The later cases
        // alter such copies and leave the pages of the source as they were.
        Platform::PDFPageContent c = source->pages()[i];
        c.source = source;
        return c;
    };
    Platform::PDFPage text(content(0));
    Platform::PDFPage image(content(1));
    int reported = 0;
    // From here on standard output is collected, including failure messages of the test framework.
    // They are attached to the last expectation so that they show up if the count is wrong.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(forEachImage(text, [&](const ExtractedImage&, const QString&) { ++reported; }));
    EXPECT_FALSE(forEachImage(image, [&](const ExtractedImage& found, const QString& name) {
        ++reported;
        EXPECT_EQ(name, "Im0");
        EXPECT_EQ(found.bitmap().width(), 3);
    }));
    // A page without its page object beneath.
    Platform::PDFPageContent detached = content(1);
    detached.source = nullptr;
    // The empty callback is never called, since the walk returns its error before it reaches an
    // image.
    EXPECT_EQ(forEachImage(Platform::PDFPage(detached), {}),
              PDFReadError::couldNotGetPageReference());
    Platform::PDFPageContent missing = content(1);
    // An object number that the small document does not contain, while the source itself is
    // present.
    missing.object = QPDFObjGen(9999, 0);
    EXPECT_EQ(forEachImage(Platform::PDFPage(missing), {}),
              PDFReadError::couldNotGetPageReference());
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(reported, 1) << printed;
}

// Walks on several threads at once: every line is written whole, as one engine line.
TEST(PageImages, LinesOfWalksOnSeveralThreadsStayWhole) {
    constexpr int kThreads = 4, kWalks = 100;
    // Created before the threads start and read after they have ended, so its count covers the
    // lines of the whole run.
    SmartPDFOutput::Capture capture;
    testing::internal::CaptureStdout();
    {
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([] {
                // A document of each thread's own: qpdf objects are not shared between threads.
                fixtures::PdfBuilder b;
                QPDFObjectHandle page = b.addXObjectPage({{"/Im0", b.makeImage(rgb(2, 2))}});
                for (int i = 0; i < kWalks; ++i)
                    forEachImage(page, [](const ExtractedImage&, const QString&) {});
            });
        // All threads must have ended before the captured text is read; otherwise lines could
        // still be missing from it.
        for (std::thread& t : threads) t.join();
    }
    std::istringstream out(testing::internal::GetCapturedStdout());
    int whole = 0;
    for (std::string line; std::getline(out, line);) {
        // A torn or merged line, such as Im0Im0, fails here, and a lost one shows in the count of
        // 4 x 100 = 400 below.
        EXPECT_EQ(line, "Im0");
        ++whole;
    }
    EXPECT_EQ(whole, kThreads * kWalks);
    EXPECT_EQ(capture.count("Im0"), kThreads * kWalks);
}
