// Damaged variants of valid images: every one ends in a bitmap, encoded data or a printed
// error, never in a crash or a read past the data (run under the sanitizers).
#include "SmartPDF/PageImages.h"

#include "ImageWalk.h"
#include "Platform/MuFilters.h"
#include "support/Bilevel.h"
#include "support/IccProfiles.h"
#include "support/JpegFixture.h"
#include "support/PdfBuilder.h"

#include <gtest/gtest.h>

#include <random>

using namespace SmartPDF;

namespace {

// A valid image taken as the starting point of a mutation. Size and bits stay out of the
// dictionary text so that a round can change them without editing that text or touching the data.
struct Seed {
    std::string dict;  // without Width, Height and BitsPerComponent
    std::string data;
    int width, height, bits;
};

// The data of each raw seed fits its layout exactly: the 16-bit CMYK one has 2 pixels x 4
// components x 2 bytes = 16 bytes. A later failure therefore comes from the mutation and not from
// the seed.
std::vector<Seed> seeds() {
    const QByteArray rows = fixtures::bilevelPattern(24, 10);
    std::vector<Seed> out = {
        {"/ColorSpace /DeviceRGB /Filter /FlateDecode", fixtures::flate(std::string(4 * 3 * 3, 'a')),
         4, 3, 8},
        {"/ColorSpace [/Indexed /DeviceRGB 2 <ff000000ff000000ff>]", std::string(6, '\x01'), 6, 1, 8},
        {"/ColorSpace [/Lab << /WhitePoint [0.95 1 1.09] /Range [-50 50 -50 50] >>]",
         std::string(12, '\x80'), 2, 2, 8},
        {"/ColorSpace /DeviceCMYK /Decode [1 0 1 0 1 0 1 0]", std::string(16, '\x33'), 2, 1, 16},
        {"/ColorSpace /DeviceGray /Filter /CCITTFaxDecode /DecodeParms << /K -1 /Columns 24 >>",
         Platform::MuFilters::encodeCCITTFaxG4(rows, 24, 10).toStdString(), 24, 10, 1},
        {"/ColorSpace /DeviceGray /Filter /JBIG2Decode",
         fixtures::jbig2Embedded(rows, 24, 10).toStdString(), 24, 10, 1},
        {"/ColorSpace /DeviceRGB /Filter /DCTDecode",
         fixtures::jpegData(9, 7, 3, {10, 20, 30, 0}).toStdString(), 9, 7, 8},
        {"/ColorSpace /DeviceCMYK /Filter [/AHx /DCTDecode]",
         fixtures::jpegData(5, 5, 4).toHex().toStdString() + ">", 5, 5, 8},
    };
    return out;
}

}  // namespace

TEST(PageImagesMutation, DamagedImagesNeverCrash) {
    // QUILLO_MUTATION_SEED picks other variants, for a longer hunt by hand.
    const QByteArray seedText = qgetenv("QUILLO_MUTATION_SEED");
    // The fixed number makes a run repeatable. Text that is no number gives seed 0, because toUInt
    // returns 0 when it fails.
    std::mt19937 random(seedText.isEmpty() ? 20261221u : seedText.toUInt());
    // Returns one of the listed values. The bounds of the distribution are inclusive, hence size -
    // 1, and so the list must not be empty.
    auto pick = [&](std::initializer_list<long> values) {
        std::uniform_int_distribution<size_t> d(0, values.size() - 1);
        return *(values.begin() + d(random));
    };
    const std::vector<Seed> all = seeds();
    int bitmaps = 0, encoded = 0, refused = 0;
    for (int round = 0; round < 40; ++round) {
        fixtures::PdfBuilder b;
        std::map<std::string, QPDFObjectHandle> images;
        for (size_t s = 0; s < all.size(); ++s) {
            // A copy, so that damage does not add up from one round to the next.
            Seed seed = all[s];
            // The values 0 to 3 choose a kind of damage. The value 4 matches no branch and leaves
            // the seed whole, so valid images stay in the mix.
            const int what = int(random() % 5);
            if (what == 0 && !seed.data.empty()) {  // damaged bytes
                // Positions may repeat and a byte may be overwritten with its own value, so at
                // most four bytes change.
                for (int k = 0; k < 4; ++k) seed.data[random() % seed.data.size()] = char(random());
            } else if (what == 1) {  // cut short
                // The + 1 lets the full length come up as well as 0: 36 bytes are cut to anything
                // from 0 to 36.
                seed.data.resize(random() % (seed.data.size() + 1));
            } else if (what == 2) {  // another size
                // The largest width, times three components of 8 bits, no longer fits 32 bits;
                // zero and negative widths test the lower end.
                seed.width = int(pick({0, 1, 3, 24, 65536, -5, 2147483647}));
                seed.height = int(pick({0, 1, 2, 10, 100000}));
            } else if (what == 3) {  // other bits, another decode array
                seed.bits = int(pick({0, 1, 2, 4, 8, 16, 3, 32}));
                // The search also finds /DecodeParms, so the fax seed, like the CMYK one with its
                // own array, changes only its bits here.
                if (seed.dict.find("/Decode") == std::string::npos)
                    seed.dict += pick({0, 1}) ? " /Decode [0 1 0]" : " /Decode [1 0 1 0 1 0 1 0 1 0]";
            }
            const std::string dict = "<< /Subtype /Image /Width " + std::to_string(seed.width) +
                                     " /Height " + std::to_string(seed.height) +
                                     " /BitsPerComponent " + std::to_string(seed.bits) + " " +
                                     seed.dict + " >>";
            images["/I" + std::to_string(s)] = b.pdf().makeIndirectObject(b.makeStream(seed.data, dict));
        }
        auto w = fixtures::walkPage(b.addXObjectPage(images));
        // Damage to an image must stay with that image; an error here would mean that it ended the
        // walk of the page.
        ASSERT_FALSE(w.error);
        for (const auto& [name, image] : w.images) {
            if (image.kind() == ExtractedImage::Kind::data) {
                ++encoded;
                continue;
            }
            ++bitmaps;
            const RawBitmap& bitmap = image.bitmap();
            // Checked before the conversion below, which reads the rows: a bitmap may not claim
            // more rows than its data holds.
            ASSERT_GE(bitmap.data().size(), bitmap.bytesPerRow() * bitmap.height());
            const QImage shown = bitmap.toImage();
            EXPECT_EQ(shown.width(), bitmap.width());
        }
        refused += int(all.size() - w.images.size());
    }
    // The rounds reach all three outcomes.
    EXPECT_GT(bitmaps, 0);
    EXPECT_GT(encoded, 0);
    EXPECT_GT(refused, 0);
}
