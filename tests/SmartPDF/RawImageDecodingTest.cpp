/*
 * Tests how an image dictionary and its bytes become a bitmap, and above all when they do not. A
 * table of faulty images goes through the page walk, which must print one exact error for each and
 * report no image. The remaining tests call colorSpace and decodeRawImage directly, and so get the
 * error as a value, or the bitmap whose layout they check. Between them they cover size limits,
 * colour spaces that refer to themselves, ICC profiles that do not fit, and the text of the
 * errors.
 */
#include "SmartPDF/PageImages.h"

#include "ImageWalk.h"
#include "support/IccProfiles.h"
#include "support/PdfBuilder.h"

#include <gtest/gtest.h>

using namespace SmartPDF;
using fixtures::ImageSpec;
using fixtures::walkPage;

namespace {

// One image the walk must refuse, and the line it must print for it.
struct Refused {
    // The case's title, from which the test name is made by replacing characters that are not
    // allowed there.
    const char* what;
    std::string colorSpace;
    // Further dictionary entries in PDF syntax, such as a decode array or a filter.
    std::string extraEntries;
    int bitsPerComponent = 8;
    int width = 2;
    qsizetype dataBytes = -1;  // -1: as many as the layout needs (RGB-sized, 16 bits)
    // A dictionary key with its slash. Null leaves the dictionary as it was built.
    const char* removeKey = nullptr;
    // The error line expected after the image's name. Each case has to set it, because the test
    // turns it into a string, which a null pointer does not allow.
    const char* printed = nullptr;
    const char* replacement = nullptr;  // put under removeKey instead of removing it
};

// Gives failure messages the title of the case in place of the struct's raw bytes.
void PrintTo(const Refused& r, std::ostream* os) { *os << r.what; }

// A PDF string of exactly this many bytes, in the syntax that goes into a colour space array. The
// cases choose the length to make a table fit or fall short.
std::string lookupString(size_t bytes) {
    return QPDFObjectHandle::newString(std::string(bytes, '\x20')).unparse();
}

class RefusedImages : public testing::TestWithParam<Refused> {};

}  // namespace

// Builds a valid image of two rows, puts in the one fault of the case and walks the page. The
// exact list of lines also shows that the fault is reported once and that nothing follows it.
TEST_P(RefusedImages, PrintTheErrorAndReportNothing) {
    const Refused& r = GetParam();
    fixtures::PdfBuilder b;
    ImageSpec spec;
    spec.width = r.width;
    spec.height = 2;
    spec.bitsPerComponent = r.bitsPerComponent;
    spec.colorSpace = r.colorSpace;
    spec.extraEntries = r.extraEntries;
    // With a width of 2 the default is 2 x 2 x 4 x 2 = 32 bytes. An 8-bit RGB image of that size
    // needs 12, so the default length does not cause the refusal; the short data case gives 11,
    // one byte too few.
    spec.data = std::string(size_t(r.dataBytes < 0 ? r.width * 2 * 4 * 2 : r.dataBytes), '\x7f');
    QPDFObjectHandle image = b.makeImage(spec);
    // The dictionary is changed after the image has been built, because the builder fills in these
    // entries itself. The handle refers to the image's own dictionary, so the change reaches the
    // page.
    if (r.removeKey && r.replacement)
        image.getDict().replaceKey(r.removeKey, QPDFObjectHandle::parse(r.replacement));
    else if (r.removeKey)
        image.getDict().removeKey(r.removeKey);
    auto w = walkPage(b.addXObjectPage({{"/Im0", image}}));
    // The refusal belongs to the image, so the walk as a whole still ends without an error.
    EXPECT_FALSE(w.error);
    EXPECT_TRUE(w.images.empty());
    EXPECT_EQ(w.lines, (std::vector<std::string>{"Im0", r.printed}));
}

// Some cases sit right at a limit. With a highest index of 3, an RGB table needs 4 x 3 = 12 bytes,
// and the short lookup has 11. For index 256 the table does have 257 bytes, so the index is what
// fails. An index of 1.0 or a height of 2.0 is refused because a real number is not taken for an
// integer. Errors in the base of an Indexed space come out under the base's own name, as CalGray
// shows, while an Indexed base counts as corrupt.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedImages,
    testing::Values(
        // The entries the decoder reads.
        Refused{"CalRGB", "[/CalRGB << /WhitePoint [0.95 1 1.09] >>]", "", 8, 2, -1, nullptr,
                "unkownColorSpace(\"CalRGB\")"},
        Refused{"Separation", "[/Separation /Spot /DeviceCMYK 0]", "", 8, 2, -1, nullptr,
                "unkownColorSpace(\"Separation\")"},
        Refused{"named resource", "/CS0", "", 8, 2, -1, nullptr, "unkownColorSpace(\"CS0\")"},
        Refused{"number", "5", "", 8, 2, -1, nullptr, "corruptColorSpace"},
        Refused{"empty array", "[]", "", 8, 2, -1, nullptr, "corruptColorSpace"},
        Refused{"no bits", "/DeviceGray", "", 8, 2, -1, "/BitsPerComponent",
                "cannotReadBitsPerComponent"},
        Refused{"no width", "/DeviceGray", "", 8, 2, -1, "/Width", "cannotReadSize"},
        Refused{"real height", "/DeviceGray", "", 8, 2, -1, "/Height", "cannotReadSize", "2.0"},
        Refused{"named bits", "/DeviceGray", "", 8, 2, -1, "/BitsPerComponent",
                "cannotReadBitsPerComponent", "/Eight"},
        Refused{"3 bits", "/DeviceGray", "", 3, 2, -1, nullptr, "cannotConstructImage"},
        Refused{"zero width", "/DeviceGray", "", 8, 0, -1, nullptr, "cannotConstructImage"},
        // Indexed colour.
        Refused{"no lookup", "[/Indexed /DeviceRGB 1 5]", "", 8, 2, -1, nullptr, "noLookupTable"},
        Refused{"missing lookup", "[/Indexed /DeviceRGB 1]", "", 8, 2, -1, nullptr,
                "noLookupTable"},
        Refused{"short lookup", "[/Indexed /DeviceRGB 3 " + lookupString(11) + "]", "", 8, 2, -1,
                nullptr, "corruptColorSpace"},
        Refused{"empty lookup", "[/Indexed /DeviceGray 0 ()]", "", 8, 2, -1, nullptr,
                "corruptColorSpace"},
        Refused{"index 256", "[/Indexed /DeviceGray 256 " + lookupString(257) + "]", "", 8, 2,
                -1, nullptr, "corruptColorSpace"},
        Refused{"negative index", "[/Indexed /DeviceGray -1 " + lookupString(4) + "]", "", 8, 2,
                -1, nullptr, "corruptColorSpace"},
        Refused{"real index", "[/Indexed /DeviceGray 1.0 " + lookupString(4) + "]", "", 8, 2, -1,
                nullptr, "corruptColorSpace"},
        Refused{"no base", "[/Indexed]", "", 8, 2, -1, nullptr, "corruptColorSpace"},
        Refused{"unknown base", "[/Indexed /CalGray 1 " + lookupString(4) + "]", "", 8, 2, -1,
                nullptr, "unkownColorSpace(\"CalGray\")"},
        Refused{"indexed base",
                "[/Indexed [/Indexed /DeviceGray 1 " + lookupString(2) + "] 1 " +
                    lookupString(2) + "]",
                "", 8, 2, -1, nullptr, "corruptColorSpace"},
        Refused{"16-bit indices", "[/Indexed /DeviceGray 1 " + lookupString(2) + "]", "", 16, 2,
                -1, nullptr, "cannotConstructImage"},
        // Lab.
        Refused{"Lab without dictionary", "[/Lab]", "", 8, 2, -1, nullptr, "corruptColorSpace"},
        Refused{"Lab without white point", "[/Lab << >>]", "", 8, 2, -1, nullptr,
                "corruptColorSpace"},
        Refused{"short white point", "[/Lab << /WhitePoint [0.95 1] >>]", "", 8, 2, -1, nullptr,
                "corruptColorSpace"},
        Refused{"word in white point", "[/Lab << /WhitePoint [0.95 /One 1.09] >>]", "", 8, 2, -1,
                nullptr, "corruptColorSpace"},
        Refused{"zero white point", "[/Lab << /WhitePoint [0 1 0] >>]", "", 8, 2, -1, nullptr,
                "corruptColorSpace"},
        Refused{"short black point", "[/Lab << /WhitePoint [0.95 1 1.09] /BlackPoint [0 0] >>]",
                "", 8, 2, -1, nullptr, "corruptColorSpace"},
        Refused{"short range", "[/Lab << /WhitePoint [0.95 1 1.09] /Range [-100 100 -100] >>]",
                "", 8, 2, -1, nullptr, "corruptColorSpace"},
        Refused{"word in range",
                "[/Lab << /WhitePoint [0.95 1 1.09] /Range [-100 100 (x) 100] >>]", "", 8, 2, -1,
                nullptr, "corruptColorSpace"},
        Refused{"inverted range", "[/Lab << /WhitePoint [0.95 1 1.09] /Range [100 -100 0 1] >>]",
                "", 8, 2, -1, nullptr, "corruptColorSpace"},
        // ICC-based colour without a usable profile stream.
        Refused{"ICC without stream", "[/ICCBased 5]", "", 8, 2, -1, nullptr,
                "corruptColorSpace"},
        // Pixel data and decode arrays.
        Refused{"short data", "/DeviceRGB", "", 8, 2, 11, nullptr, "cannotConstructImage"},
        Refused{"no data", "/DeviceGray", "", 8, 2, 0, nullptr, "cannotConstructImage"},
        Refused{"short decode", "/DeviceRGB", "/Decode [0 1 0 1 0]", 8, 2, -1, nullptr,
                "cannotConstructImage"},
        Refused{"word in decode", "/DeviceGray", "/Decode [0 /One]", 8, 2, -1, nullptr,
                "cannotConstructImage"},
        Refused{"string in decode", "/DeviceGray", "/Decode [(0) 1]", 8, 2, -1, nullptr,
                "cannotConstructImage"},
        Refused{"unknown filter", "/DeviceGray", "/Filter /FooDecode", 8, 2, -1, nullptr,
                "cannotCopyData"},
        Refused{"damaged flate", "/DeviceGray", "/Filter [/FlateDecode]", 8, 2, -1, nullptr,
                "cannotCopyData"},
        Refused{"codec inside a chain", "/DeviceGray", "/Filter [/DCTDecode /FlateDecode]", 8, 2,
                -1, nullptr, "cannotCopyData"}),
    [](const testing::TestParamInfo<Refused>& info) {
        std::string name;
        // Test names may hold only letters, digits and underscores, so "3 bits" becomes 3_bits.
        // Titles that differ only in other characters would collide. The cast is needed because
        // isalnum is undefined for negative values.
        for (char c : std::string(info.param.what)) name += std::isalnum(uchar(c)) ? c : '_';
        return name;
    });

TEST(RawImageDecoding, ImagesBeyondTheSizeLimitAreRefusedBeforeDecoding) {
    // 20000 x 20000 RGB pixels take 1.2 GB. The filter is unknown, so that the answer shows
    // that the stream was never decoded.
    fixtures::PdfBuilder b;
    ImageSpec huge;
    huge.width = 20000;
    huge.height = 20000;
    // A single byte is enough, since the size has to be judged from the dictionary alone.
    huge.data = "x";
    huge.filter = "/FooDecode";
    auto w = walkPage(b.addImagePage(huge, 100, 100));
    EXPECT_EQ(w.lines, (std::vector<std::string>{"Im0", "cannotConstructImage"}));
    // An index is one component, here of two bytes: 200000 x 20000 x 2 is 8 000 000 000 bytes,
    // more than 32 bits can count. Had the stream been decoded first, the unknown filter would
    // have given cannotCopyData.
    huge.colorSpace = "[/Indexed /DeviceRGB 0 <000000>]";
    huge.bitsPerComponent = 16;
    huge.width = 200000;
    EXPECT_EQ(walkPage(b.addImagePage(huge, 100, 100)).lines,
              (std::vector<std::string>{"Im0", "cannotConstructImage"}));

    // The decoder itself refuses such a layout whatever the data.
    auto dict = QPDFObjectHandle::parse(
        "<< /Width 20000 /Height 20000 /BitsPerComponent 8 /ColorSpace /DeviceRGB >>");
    // The same limit without a page or a stream around it, with the error as a return value.
    EXPECT_EQ(decodeRawImage(QByteArray(64, '\0'), dict).error(),
              RawDecodingError::cannotConstructImage());
    // About 4.6e18 pixels of 8 bytes each exceed even 64 bits. The call must be refused and not
    // arrive at a small size by wrapping around.
    EXPECT_FALSE(RawBitmap::make(2147483647, 2147483647, 16, ColorSpace::deviceCMYK(),
                                 std::nullopt, QByteArray()));
}

// Following the references of such a space would never end, so the nesting is bounded and going
// past the bound counts as a corrupt colour space.
TEST(RawImageDecoding, ColorSpacesThatContainThemselvesAreRefused) {
    fixtures::PdfBuilder b;
    // [/Indexed <itself> 1 <..>] through an object reference.
    QPDFObjectHandle indexed = b.pdf().makeIndirectObject(QPDFObjectHandle::newArray());
    indexed.appendItem(QPDFObjectHandle::newName("/Indexed"));
    indexed.appendItem(indexed);
    indexed.appendItem(QPDFObjectHandle::newInteger(1));
    indexed.appendItem(QPDFObjectHandle::newString("ab"));
    auto result = colorSpace(indexed);
    // Reaching this line at all shows that the recursion stopped.
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error(), RawDecodingError::corruptColorSpace());

    // An ICC-based space whose alternate is itself.
    QPDFObjectHandle profile = b.pdf().makeIndirectObject(
        b.makeStream(fixtures::srgbProfile().toStdString(), "<< /N 3 >>"));
    QPDFObjectHandle icc = b.pdf().makeIndirectObject(QPDFObjectHandle::newArray());
    icc.appendItem(QPDFObjectHandle::newName("/ICCBased"));
    icc.appendItem(profile);
    // Closes the circle: the array names the profile stream, and the stream's dictionary names the
    // array as its alternate.
    profile.getDict().replaceKey("/Alternate", icc);
    EXPECT_EQ(colorSpace(icc).error(), RawDecodingError::corruptColorSpace());

    // Nesting below the bound is fine: ICC-based with an ICC-based alternate.
    QPDFObjectHandle inner = b.pdf().makeIndirectObject(
        b.makeStream(fixtures::srgbProfile().toStdString(), "<< /N 3 /Alternate /DeviceRGB >>"));
    // Opens the circle again by giving the profile another alternate. The outer space now leads to
    // a second ICC-based space and from there to DeviceRGB, where it ends.
    profile.getDict().replaceKey("/Alternate", QPDFObjectHandle::parse("[/ICCBased null]"));
    profile.getDict().getKey("/Alternate").setArrayItem(1, inner);
    auto nested = colorSpace(icc);
    ASSERT_TRUE(nested);
    // The alternate is kept as its own space and is not replaced by the device space beneath it.
    EXPECT_EQ((*nested)->alternate()->family(), ColorSpace::Family::iccBased);
}

TEST(RawImageDecoding, IccBasedNeedsAProfileOfItsComponentCount) {
    fixtures::PdfBuilder b;
    // Wraps the profile bytes in a stream with the given dictionary and returns the outcome of
    // reading an ICC-based space from it, so that N, the alternate and the bytes can be varied one
    // at a time.
    auto icc = [&](const QByteArray& profile, const std::string& dict) {
        QPDFObjectHandle stream =
            b.pdf().makeIndirectObject(b.makeStream(profile.toStdString(), dict));
        QPDFObjectHandle array = QPDFObjectHandle::parse("[/ICCBased null]");
        array.setArrayItem(1, stream);
        return colorSpace(array);
    };
    auto rgb = icc(fixtures::srgbProfile(), "<< /N 3 /Alternate /DeviceRGB >>");
    ASSERT_TRUE(rgb);
    EXPECT_EQ((*rgb)->components(), 3);
    EXPECT_EQ((*rgb)->alternate(), ColorSpace::deviceRGB());
    auto gray = icc(fixtures::grayProfile(), "<< /N 1 >>");
    ASSERT_TRUE(gray);
    EXPECT_EQ((*gray)->components(), 1);
    // The alternate is optional. When it is absent none is made up from the component count.
    EXPECT_FALSE((*gray)->alternate());

    // N must be present, be a count that is supported and agree with the profile in the stream.
    // The cases break one of these conditions at a time, or take away the profile itself.
    const RawDecodingError corrupt = RawDecodingError::corruptColorSpace();
    EXPECT_EQ(icc(fixtures::srgbProfile(), "<< >>").error(), corrupt);          // no N
    EXPECT_EQ(icc(fixtures::srgbProfile(), "<< /N 2 >>").error(), corrupt);     // no such N
    EXPECT_EQ(icc(fixtures::srgbProfile(), "<< /N 1 >>").error(), corrupt);     // profile of 3
    EXPECT_EQ(icc(QByteArray(300, 'p'), "<< /N 3 >>").error(), corrupt);        // no profile
    EXPECT_EQ(icc(QByteArray(), "<< /N 3 >>").error(), corrupt);                // no bytes
    // The alternate has to have N components as well, and gray has one where three are declared.
    EXPECT_EQ(icc(fixtures::srgbProfile(), "<< /N 3 /Alternate /DeviceGray >>").error(),
              corrupt);
    // An alternate that cannot be read makes the whole space fail, under the error of the
    // alternate and not as a corrupt space.
    EXPECT_EQ(icc(fixtures::srgbProfile(), "<< /N 3 /Alternate /CalRGB >>").error(),
              RawDecodingError::unkownColorSpace("CalRGB"));
}

TEST(RawImageDecoding, DecodesTheStreamLayout) {
    // 1 and 16 bits, a decode array, data longer than needed.
    auto dict = QPDFObjectHandle::parse(
        "<< /Width 10 /Height 3 /BitsPerComponent 1 /ColorSpace /DeviceGray /Decode [1 0] >>");
    // Ten pixels of one bit take two bytes, so three rows need 6. The seventh byte is surplus and
    // does no harm.
    auto mono = decodeRawImage(QByteArray(7, '\x0f'), dict);
    ASSERT_TRUE(mono);
    EXPECT_EQ(mono->bytesPerRow(), 2);
    // The array is stored with the bitmap as it was read.
    EXPECT_EQ(mono->decode(), (std::vector<double>{1, 0}));

    dict = QPDFObjectHandle::parse(
        "<< /Width 3 /Height 1 /BitsPerComponent 16 /ColorSpace /DeviceCMYK >>");
    auto wide = decodeRawImage(QByteArray(24, '\0'), dict);
    ASSERT_TRUE(wide);
    // Four components of 16 bits are 64 bits per pixel, and three pixels fill the 24 bytes
    // exactly.
    EXPECT_EQ(wide->bitsPerPixel(), 64);
    EXPECT_EQ(wide->bytesPerRow(), 24);
    // Without an array the value stays empty; it is not filled with the defaults, so a caller can
    // tell the two apart.
    EXPECT_FALSE(wide->decode());

    dict = QPDFObjectHandle::parse(
        "<< /Width 5 /Height 1 /BitsPerComponent 4 /ColorSpace [/Lab << /WhitePoint [0.9505 1 "
        "1.089] /Range [-50 50 -60 60] >>] /Decode [0 100 -50 50 -60 60 7 7] >>");
    auto lab = decodeRawImage(QByteArray(8, '\0'), dict);
    ASSERT_TRUE(lab);
    EXPECT_EQ(lab->bytesPerRow(), 8);  // ceil(5 x 4 x 3 / 8)
    EXPECT_EQ(lab->decode()->size(), 6u);  // cut to two numbers per component
    // The range comes from the dictionary of the colour space and not from the decode array, which
    // here holds the same numbers.
    EXPECT_EQ(lab->colorSpace()->range(), (std::array<double, 4>{-50, 50, -60, 60}));
}

// The error for a missing colour space carries the names of the stream's filters, which tell how
// the data was encoded.
TEST(RawImageDecoding, NoColorSpaceCarriesTheFilterNames) {
    // Size and bits are valid and the byte is enough for one pixel, so the missing colour space is
    // the only thing left to fail.
    auto noSpace = [](const std::string& filter) {
        auto dict = QPDFObjectHandle::parse("<< /Width 1 /Height 1 /BitsPerComponent 1 " +
                                            filter + " >>");
        return decodeRawImage(QByteArray(1, '\0'), dict).error();
    };
    EXPECT_EQ(noSpace(""), RawDecodingError::noColorSpace(std::nullopt));
    EXPECT_EQ(noSpace("/Filter /CCITTFaxDecode"),
              RawDecodingError::noColorSpace(QStringList{"CCITTFaxDecode"}));
    // An entry that is no name is left out and the names around it keep their order. The bytes
    // passed in are taken as already decoded, so the odd entry does not stop the call as it would
    // when a stream is decoded.
    EXPECT_EQ(noSpace("/Filter [/A85 5 /FlateDecode]"),
              RawDecodingError::noColorSpace(QStringList{"A85", "FlateDecode"}));
    // A filter that is neither a name nor an array counts as none.
    EXPECT_EQ(noSpace("/Filter 7"), RawDecodingError::noColorSpace(std::nullopt));
}

// These texts are what the page walk prints, so a change of spelling changes the output. An empty
// list of filters gives [], which differs from the nil of an absent list, and names are quoted
// while numbers are not.
TEST(RawImageDecoding, ErrorDescriptions) {
    const std::pair<QString, QString> cases[] = {
        {RawDecodingError::noColorSpace(QStringList{"A", "B"}).description(),
         "noColorSpace([\"A\", \"B\"])"},
        {RawDecodingError::noColorSpace(QStringList{}).description(), "noColorSpace([])"},
        {RawDecodingError::unkownColorSpace("DeviceN").description(),
         "unkownColorSpace(\"DeviceN\")"},
        {RawDecodingError::cannotReadSize().description(), "cannotReadSize"},
        {RawDecodingError::noLookupTable().description(), "noLookupTable"},
        {PDFReadError::couldNotOpenPage(3).description(), "couldNotOpenPage(3)"},
        {PDFReadError::couldNotReadResources().description(), "couldNotReadResources"},
        {PDFReadError::cannotCopyData().description(), "cannotCopyData"},
    };
    for (const auto& [got, want] : cases) EXPECT_EQ(got, want);
}
