/*
 * Tests how the manager turns a page record into a page: as a copy of the original, or as an image
 * page when a squeeze mode is set and the choice falls that way. Tests load a document, change a
 * local copy of the record, and either call buildPage to look at the result alone or update to put
 * it into the document. They follow the text layer, the crop box and the rotations through both
 * paths, then the undo of turns.
 */
#include "BuilderFixture.h"

#include "SmartPDF/SmartPDFPageMeta.h"

namespace {

// Collapses line breaks and repeated spaces, so comparisons depend on the words and not on how the
// extraction lays them out.
QString pageText(const SmartPDFPage& page) {
    return page.string().simplified();
}

TEST_F(BuilderTest, WithoutModeBuildsACopyWithTheRecordsLayerAndTheRotationsSummed) {
    fillWith(scanPdf(1, 90));
    SmartPDFPageMeta record = *manager.meta(0);
    // A scan has no text of its own, which is why the recognised layer may be attached to the copy
    // below.
    ASSERT_FALSE(record.originalPageHasText);
    record.foundPage = recognised(QStringLiteral("Recognised"));
    record.rotation = 90;
    record.textRotation = 30;

    auto page = manager.buildPage(record);
    ASSERT_TRUE(page);
    EXPECT_NE(page, record.originalPage);
    // The original's 90 plus the record's 90. The text rotation of 30 is carried over without
    // adding either.
    EXPECT_EQ(page->rotation(), 180);
    EXPECT_EQ(page->textRotation(), 30);
    ASSERT_TRUE(page->foundPage());
    EXPECT_EQ(page->foundPage()->jsonString(false), record.foundPage->jsonString(false));
    EXPECT_EQ(delegate.built, 1);
    EXPECT_EQ(output.count(QStringLiteral("Page meta: rotation = 180, textRotation = 30")), 1);
    // The original stays as it was, for the next rebuild.
    EXPECT_EQ(record.originalPage->rotation(), 90);
    EXPECT_FALSE(record.originalPage->foundPage());
}

TEST_F(BuilderTest, WithoutModeACopyOfATextPageKeepsItsOwnTextOnce) {
    fillWith(textPdfRotated("Original words", 90));
    SmartPDFPageMeta record = *manager.meta(0);
    ASSERT_TRUE(record.originalPageHasText);
    record.foundPage = recognised(QStringLiteral("Recognised"));
    record.rotation = 90;

    manager.update(record, true);
    auto page = manager.page(0);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->rotation(), 180);
    // A second layer over the page's own words would make every word appear twice.
    EXPECT_EQ(pageText(*page), QStringLiteral("Original words"));
    // The record keeps what was recognised.
    ASSERT_TRUE(manager.meta(0)->foundPage);
}

TEST_F(BuilderTest, ScanIsReplacedByItsSmallerImageWithThePagesOwnWords) {
    fillWith(scanPdf());
    SmartPDFPageMeta record = *manager.meta(0);
    record.squeeze = strong();
    const qint64 original = record.originalPage->dataRepresentation().size();

    auto page = manager.buildPage(record);
    ASSERT_TRUE(page);
    // Less than a quarter of the original's size, so the scan itself cannot have been copied into
    // the result.
    EXPECT_LT(page->dataRepresentation().size(), original / 4);
    ASSERT_TRUE(page->foundPage());  // the original's words: none
    // The layer must exist and hold an empty list, which is different from having no layer at all.
    ASSERT_TRUE(page->foundPage()->items);
    EXPECT_TRUE(page->foundPage()->items->empty());
}

struct CropRow {
    const char* name;
    int rotate;
    QRectF shown;  // the image page's crop box, in its own space
};

// Tests show the row by its name.
void PrintTo(const CropRow& row, std::ostream* os) { *os << row.name; }

class BuilderCrops : public BuilderTest, public testing::WithParamInterface<CropRow> {};

TEST_P(BuilderCrops, ImagePageShowsWhatTheOriginalShowed) {
    fixtures::PdfBuilder builder;
    auto page = builder.addTextPage("Cropped", 600, 800, GetParam().rotate);
    // Corners, not width and height: the visible area runs from (100, 100) to (400, 500), so it is
    // 300 x 400.
    page.replaceKey("/CropBox", QPDFObjectHandle::parse("[100 100 400 500]"));
    fillWith(builder.bytes());
    SmartPDFPageMeta record = *manager.meta(0);
    record.squeeze = strong();
    // Recognised text on a page with text of its own: an image page whatever the sizes.
    record.foundPage = recognised(QStringLiteral("x"));

    auto built = manager.buildPage(record);
    ASSERT_TRUE(built);
    ASSERT_EQ(record.originalPage->rotation(), GetParam().rotate);
    // The image page has the original's turn in its pixels, so its crop box is compared in the
    // turned space. One point of tolerance leaves room for whole pixels.
    const QRectF crop = built->boundsForBox(Platform::PDFDisplayBox::CropBox);
    EXPECT_NEAR(crop.x(), GetParam().shown.x(), 1);
    EXPECT_NEAR(crop.y(), GetParam().shown.y(), 1);
    EXPECT_NEAR(crop.width(), GetParam().shown.width(), 1);
    EXPECT_NEAR(crop.height(), GetParam().shown.height(), 1);
}

// The crop box (100, 100)-(400, 500) of a 600 x 800 page, on the rendering turned clockwise.
INSTANTIATE_TEST_SUITE_P(
    Rotations, BuilderCrops,
    testing::Values(CropRow{"Upright", 0, QRectF(100, 100, 300, 400)},
                    CropRow{"QuarterTurn", 90, QRectF(100, 200, 400, 300)},
                    CropRow{"HalfTurn", 180, QRectF(200, 300, 300, 400)},
                    CropRow{"ThreeQuarterTurn", 270, QRectF(300, 100, 400, 300)}),
    [](const testing::TestParamInfo<CropRow>& info) { return std::string(info.param.name); });

TEST_F(BuilderTest, TextPageSmallerThanItsImageIsKept) {
    fillWith(fixtures::textPdf({"Born digital"}));
    SmartPDFPageMeta record = *manager.meta(0);
    // A mode is set, yet a page of plain text takes fewer bytes than its picture, so the copy wins
    // on size.
    record.squeeze = squeezeMode(QStringLiteral("low"));

    auto page = manager.buildPage(record);
    ASSERT_TRUE(page);
    EXPECT_EQ(pageText(*page), QStringLiteral("Born digital"));
    EXPECT_FALSE(page->foundPage());
}

TEST_F(BuilderTest, TextPageWithRecognisedTextBecomesAnImageSoTheTextIsNotThereTwice) {
    fillWith(fixtures::textPdf({"Born digital"}));
    SmartPDFPageMeta record = *manager.meta(0);
    ASSERT_TRUE(record.originalPageHasText);
    record.squeeze = squeezeMode(QStringLiteral("low"));
    // This layer is what forces the image page: kept as a copy, the page would hold its own words
    // and the recognised ones.
    record.foundPage = recognised(QStringLiteral("Recognised"));

    manager.update(record, true);
    // The page in the document carries the recognised layer as its only text.
    EXPECT_EQ(pageText(*manager.page(0)), QStringLiteral("Recognised"));
}

struct RotationRow {
    const char* name;
    bool image;  // built as an image page (squeezed, with recognised text) or as a copy
    int rotation;
    int pageRotation;
    int textRotation;
};

// Tests show the row by its name.
void PrintTo(const RotationRow& row, std::ostream* os) { *os << row.name; }

class BuilderRotations : public BuilderTest, public testing::WithParamInterface<RotationRow> {};

TEST_P(BuilderRotations, SumsAsTheRowSays) {
    // The original page has /Rotate 90, so its record has originalPageRotation 90.
    fillWith(textPdfRotated("Turned", 90));
    SmartPDFPageMeta record = *manager.meta(0);
    ASSERT_EQ(record.originalPageRotation, 90);
    record.textRotation = 90;
    record.rotation = GetParam().rotation;
    // The mode together with recognised text on a text page leads to an image page whatever the
    // sizes; without them the record is built as a copy.
    if (GetParam().image) {
        record.squeeze = strong();
        record.foundPage = recognised(QStringLiteral("Turned"));
    }
    auto page = manager.buildPage(record);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->rotation(), GetParam().pageRotation);
    EXPECT_EQ(page->textRotation(), GetParam().textRotation);
}

// A copy adds the record's rotation to the original's: 90 - 90 = 0, with the text rotation staying
// 90. An image page already has the original's turn in its pixels, so only the record's rotation
// counts: -90 becomes 270, and the text rotation is expected as 0.
INSTANTIATE_TEST_SUITE_P(
    Rows, BuilderRotations,
    testing::Values(RotationRow{"CopyKeepsTheTextRotation", false, 0, 90, 90},
                    RotationRow{"CopyAddsTheRecordsRotation", false, -90, 0, 90},
                    RotationRow{"ImageHasTheOriginalsTurnInItsPixels", true, 0, 0, 0},
                    RotationRow{"ImageAddsTheRecordsRotation", true, -90, 270, 0}),
    [](const testing::TestParamInfo<RotationRow>& info) { return std::string(info.param.name); });

TEST_F(BuilderTest, ImageRecordBuildsItsSqueezedImageWithTheRecordsText) {
    const Platform::Image image(QImage(200, 100, QImage::Format_RGB32), QSizeF(200, 100));
    SmartPDFPageMeta record;
    manager.insertImage(image, record);
    record = *manager.meta(0);
    record.foundPage = recognised(QStringLiteral("On the image"));
    record.textRotation = 180;
    record.rotation = 270;
    record.squeeze = strong();
    reset();

    auto page = manager.buildPage(record);
    ASSERT_TRUE(page);
    // An image record has no original page whose turn could be added, so both rotations arrive
    // unchanged.
    EXPECT_EQ(page->rotation(), 270);
    EXPECT_EQ(page->textRotation(), 180);
    ASSERT_TRUE(page->foundPage());
    EXPECT_EQ(delegate.built, 1);
}

TEST_F(BuilderTest, RecordWithNeitherOriginalBuildsNothingAndUpdateChangesNothing) {
    fill({"one"});
    SmartPDFPageMeta record = *manager.meta(0);
    // Clears the page in the local copy only; the manager's own record must still have its page at
    // the end.
    record.originalPage.reset();
    record.squeeze = strong();

    EXPECT_FALSE(manager.buildPage(record));
    manager.update(record, true);
    EXPECT_EQ(delegate.built, 0);
    EXPECT_EQ(output.count(QStringLiteral("Page meta:"), true), 0);
    EXPECT_EQ(output.count(QStringLiteral("Replace at:"), true), 0);
    EXPECT_EQ(contentChanged, 0);
    EXPECT_FALSE(undo.canUndo());
    EXPECT_TRUE(manager.meta(0)->originalPage);
}

TEST_F(BuilderTest, FourLeftTurnsGiveMinus360AndOneUndoBringsBackThePageBefore) {
    fillWith(textPdfRotated("Turn me", 0));
    for (int turn = 1; turn <= 4; ++turn) manager.rotatePage(0, true);
    // The record adds up turns without wrapping, 4 x -90 = -360, while the page reports the
    // equivalent 0. Undo takes back one turn: -270 in the record, 90 on the page.
    EXPECT_EQ(manager.meta(0)->rotation, -360);
    EXPECT_EQ(manager.page(0)->rotation(), 0);

    SmartPDFPage* beforeUndo = manager.page(0).get();
    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(manager.meta(0)->rotation, -270);
    EXPECT_EQ(manager.page(0)->rotation(), 90);
    EXPECT_NE(manager.page(0).get(), beforeUndo);

    // A right turn adds 90 to the restored -270, which shows that turning goes on from the undone
    // state.
    manager.rotatePage(0, false);
    EXPECT_EQ(manager.meta(0)->rotation, -180);
}

TEST_F(BuilderTest, TurningNoPageDoesNothing) {
    fill({"one"});
    // With one page, 0 is the only valid index; these two lie just outside it on either side.
    manager.rotatePage(-1, true);
    manager.rotatePage(1, false);
    EXPECT_EQ(delegate.built, 0);
    EXPECT_EQ(contentChanged, 0);
    EXPECT_EQ(manager.meta(0)->rotation, 0);
}

}  // namespace
