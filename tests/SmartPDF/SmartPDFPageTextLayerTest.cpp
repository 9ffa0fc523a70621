/*
 * Follows recognised words from a found page into the layer a page draws over its content, and
 * back out of the saved PDF. Some tests pass a recording canvas to drawOverContent() and inspect
 * the calls; others render the page, or write it and read the words again. Found boxes count from
 * the top left in the found page's own units, so drawing scales them and turns them over into PDF
 * space. The debug setting, which makes the layer visible, comes from a reader shared by all
 * pages, so tests that replace it must put it back.
 */
#include "Platform/PDFCanvas.h"
#include "Platform/SettingsKeys.h"
#include "Platform/UserDefaults.h"
#include "SmartPDF/SmartPDFDocument.h"
#include "SmartPDF/SmartPDFPage.h"
#include "support/Gate.h"
#include "support/PdfBuilder.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <numbers>
#include <thread>

namespace {

// Records what the text layer draws.
class RecordingCanvas : public Platform::PDFCanvas {
public:
    // Transforms are recorded but not applied, so the rectangles in the other two lists are the
    // ones passed in, before any turn.
    std::vector<QTransform> transforms;
    std::vector<std::pair<QRectF, QColor>> fills;
    std::vector<std::pair<QString, QRectF>> texts;
    void concat(const QTransform& t) override { transforms.push_back(t); }
    void fillRect(const QRectF& r, const QColor& c) override { fills.emplace_back(r, c); }
    void drawTextFilling(const QString& t, const QRectF& r, const QColor&) override {
        texts.emplace_back(t, r);
    }
};

// The page has no content of its own, so whatever is seen on it or read from it comes from the
// layer.
std::shared_ptr<SmartPDFPage> blankPage(double w = 500, double h = 1000) {
    fixtures::PdfBuilder builder;
    builder.addPage(w, h, "");
    return SmartPDFDocument::initWithData(builder.bytes())->page(0);
}

// The width and height set the units of the item boxes and need not equal the page's size.
SmartFoundPage foundPage(double w, double h, std::vector<SmartFoundItem> items) {
    SmartFoundPage page{SmartFoundSize(QSizeF(w, h))};
    page.items = std::move(items);
    return page;
}

// Replaces the debug reader for the length of a scope. The destructor clears the reader and does
// not bring back an earlier one, so two of these must not overlap.
struct DebugOn {
    explicit DebugOn(bool on) { SmartPDFPage::setDebugSettingReader([on] { return on; }); }
    ~DebugOn() { SmartPDFPage::setDebugSettingReader(nullptr); }
};

// Compares position and size one by one, so a box that is shifted but has the right size is still
// told apart.
bool near(const QRectF& a, const QRectF& b, double tolerance) {
    return std::fabs(a.x() - b.x()) <= tolerance && std::fabs(a.y() - b.y()) <= tolerance &&
           std::fabs(a.width() - b.width()) <= tolerance &&
           std::fabs(a.height() - b.height()) <= tolerance;
}

}  // namespace

// One row of the table: the angle set on the page, whether it needs a transform at all, the turn
// in radians, and whether width and height change places.
struct RotationCase {
    int textRotation;
    bool turned;
    double radians;
    bool quarter;
};

class TextLayerRotation : public testing::TestWithParam<RotationCase> {};

TEST_P(TextLayerRotation, TurnsAboutTheBoxCentre) {
    const RotationCase c = GetParam();
    auto page = blankPage(500, 1000);
    // No items are needed, because the transform is issued even for an empty list.
    page->setFoundPage(foundPage(500, 1000, {}));
    page->setTextRotation(c.textRotation);
    RecordingCanvas canvas;
    page->drawOverContent(canvas, Platform::PDFDisplayBox::MediaBox);
    // A whole number of turns must add no transform to the canvas.
    if (!c.turned) {
        EXPECT_TRUE(canvas.transforms.empty());
        return;
    }
    ASSERT_EQ(canvas.transforms.size(), 1u);
    // On a box of 500 by 1000 a quarter turn stretches x by 1000 / 500 = 2 and shrinks y by 500 /
    // 1000 = 0.5.
    const double sx = c.quarter ? 2.0 : 1.0, sy = c.quarter ? 0.5 : 1.0;
    QTransform turn;
    turn.rotateRadians(c.radians);
    // Qt applies the factors from left to right: centre to origin, scale, turn, move back. For 90
    // degrees the corner (0, 0) becomes (-250, -500), then (-500, -250), then (250, -500), and
    // ends at (500, 0).
    const QTransform expected = QTransform::fromTranslate(-250, -500) *
                                QTransform::fromScale(sx, sy) * turn *
                                QTransform::fromTranslate(250, 500);
    const QTransform& t = canvas.transforms[0];
    // Three points that are not on one line fix an affine map, so agreement here means the
    // transforms agree everywhere.
    for (QPointF p : {QPointF(0, 0), QPointF(500, 0), QPointF(123, 987)}) {
        EXPECT_NEAR(t.map(p).x(), expected.map(p).x(), 1e-9);
        EXPECT_NEAR(t.map(p).y(), expected.map(p).y(), 1e-9);
    }
    // The centre stays; a quarter turn swaps the proportions so that the layer covers the box.
    EXPECT_NEAR(t.map(QPointF(250, 500)).x(), 250, 1e-9);
    if (c.quarter) {
        const QRectF covered = t.mapRect(QRectF(0, 0, 500, 1000));
        EXPECT_NEAR(covered.width(), 500, 1e-9);
        EXPECT_NEAR(covered.height(), 1000, 1e-9);
    }
}

constexpr double kPi = std::numbers::pi;
// Angles beyond one turn are reduced, so 450 acts as 90 and -720 as 0, while the sign is kept:
// -180 turns by minus pi.
INSTANTIATE_TEST_SUITE_P(Cases, TextLayerRotation,
                         testing::Values(RotationCase{0, false, 0, false},
                                         RotationCase{360, false, 0, false},
                                         RotationCase{-720, false, 0, false},
                                         RotationCase{180, true, kPi, false},
                                         RotationCase{-180, true, -kPi, false},
                                         RotationCase{90, true, kPi / 2, true},
                                         RotationCase{450, true, kPi / 2, true},
                                         RotationCase{-90, true, -kPi / 2, true}));

TEST(TextLayer, ItemBoxesAreScaledAndTurnedOver) {
    auto page = blankPage(500, 1000);
    // The found page is twice as large as the PDF page in both directions, so each length is
    // halved.
    page->setFoundPage(foundPage(1000, 2000, {SmartFoundItem("word", SmartFoundBox(100, 200, 300, 40))}));
    RecordingCanvas canvas;
    page->drawOverContent(canvas, Platform::PDFDisplayBox::MediaBox);
    ASSERT_EQ(canvas.texts.size(), 1u);
    EXPECT_EQ(canvas.texts[0].first, "word");
    // x = 100 / 2 = 50, width 150 and height 20. The box ends 240 units from the top, which is 120
    // points, so its lower edge is at 1000 - 120 = 880.
    EXPECT_EQ(canvas.texts[0].second, QRectF(50, 880, 150, 20));
}

TEST(TextLayer, EmptyListPrintsAndDrawsNothing) {
    auto page = blankPage();
    page->setFoundPage(foundPage(500, 1000, {}));
    RecordingCanvas canvas;
    testing::internal::CaptureStdout();
    page->drawOverContent(canvas, Platform::PDFDisplayBox::MediaBox);
    // The line is printed even when there is nothing to draw, and the comparison is exact, line
    // end included.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Draws 0 found items. debug = false\n");
    EXPECT_TRUE(canvas.texts.empty());
    EXPECT_TRUE(canvas.fills.empty());
}

TEST(TextLayer, IncompleteFoundPagesAndItemsAreSkipped) {
    auto page = blankPage();
    // Without a size there is no scale for the boxes, so such a page draws no layer even though it
    // has an item.
    SmartFoundPage noSize;
    noSize.items = std::vector<SmartFoundItem>{SmartFoundItem("x", SmartFoundBox(1, 1, 1, 1))};
    page->setFoundPage(noSize);
    EXPECT_FALSE(page->drawsOverContent());

    SmartFoundItem noHeight("lacks h", SmartFoundBox(1, 2, 3, 4));
    noHeight.box->h.reset();
    SmartFoundItem noText;
    noText.box = SmartFoundBox(1, 2, 3, 4);
    // The complete item comes last, which shows that an incomplete one is passed over and does not
    // end the drawing.
    page->setFoundPage(foundPage(500, 1000, {noHeight, noText, SmartFoundItem("kept", SmartFoundBox(1, 2, 3, 4))}));
    RecordingCanvas canvas;
    page->drawOverContent(canvas, Platform::PDFDisplayBox::MediaBox);
    ASSERT_EQ(canvas.texts.size(), 1u);
    EXPECT_EQ(canvas.texts[0].first, "kept");
}

TEST(TextLayer, DebugBoxesAlternateAndBlankItemsTakeNoStep) {
    DebugOn on(true);
    auto page = blankPage();
    // The blank item comes first, so if it took a step, the first visible box would get the second
    // colour and opacity.
    page->setFoundPage(foundPage(500, 1000, {SmartFoundItem(" \n ", SmartFoundBox(0, 0, 10, 10)),
                                             SmartFoundItem("a", SmartFoundBox(0, 0, 10, 10)),
                                             SmartFoundItem("b", SmartFoundBox(0, 20, 10, 10))}));
    RecordingCanvas canvas;
    page->drawOverContent(canvas, Platform::PDFDisplayBox::MediaBox);
    EXPECT_TRUE(page->debug());
    ASSERT_EQ(canvas.fills.size(), 2u);
    EXPECT_EQ(canvas.fills[0].second.blueF(), 0.0);  // green
    EXPECT_EQ(canvas.fills[1].second.blueF(), 1.0);  // cyan
    EXPECT_NEAR(canvas.fills[0].second.alphaF(), 0.1, 0.005);
    // The opacity grows by 0.8 / 3 for the second box, to about 0.37. The divisor is the length of
    // the whole list, blank item included; dividing by the two drawn items would give 0.5.
    EXPECT_NEAR(canvas.fills[1].second.alphaF(), 0.1 + 0.8 / 3, 0.005);
    EXPECT_EQ(canvas.texts.size(), 2u);
}

TEST(TextLayer, DebugSettingIsReadFromTheSettingsStore) {
    Platform::UserDefaults& store = Platform::UserDefaults::standard();
    auto page = blankPage();
    page->setFoundPage(foundPage(500, 1000, {SmartFoundItem("a", SmartFoundBox(0, 0, 10, 10))}));
    RecordingCanvas plain;
    page->drawOverContent(plain, Platform::PDFDisplayBox::MediaBox);
    EXPECT_FALSE(page->debug());
    // The same page is drawn again, so the change counts only if the setting is read anew for the
    // draw.
    store.setBool(true, Platform::SettingsKey::Debug);
    RecordingCanvas debug;
    page->drawOverContent(debug, Platform::PDFDisplayBox::MediaBox);
    // The store is shared by the whole process, so the key is removed again for the tests that
    // follow.
    store.removeObject(Platform::SettingsKey::Debug);
    // The key is already gone here: debug() reports what the last draw read, not what the store
    // holds now.
    EXPECT_TRUE(page->debug());
    EXPECT_EQ(debug.fills.size(), 1u);
}

TEST(TextLayer, FoundPageFromTextSplitsWords) {
    fixtures::PdfBuilder builder;
    QPDFObjectHandle resources = QPDFObjectHandle::parse(
        "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >>");
    builder.addPage(612, 792, "BT /F1 24 Tf 72 700 Td (  ab  c) Tj 0 -40 Td (d  ) Tj ET", resources);
    builder.addPage(300, 400, "");
    auto doc = SmartPDFDocument::initWithData(builder.bytes());
    const SmartFoundPage words = doc->page(0)->foundPageFromText();
    ASSERT_TRUE(words.items);
    ASSERT_EQ(words.items->size(), 3u);
    EXPECT_EQ(*(*words.items)[0].text, "ab");
    EXPECT_EQ(*(*words.items)[1].text, "c");
    EXPECT_EQ(*(*words.items)[2].text, "d");
    // Top-left origin: "ab" stands on the baseline at 700, about 92 points from the top.
    const QRectF ab = *(*words.items)[0].box->rect();
    // The baseline is 792 - 700 = 92 points from the top, and the descent adds about a fifth of
    // the font size, 4.8, so the lower edge is near 96.8.
    EXPECT_NEAR(ab.bottom(), 792 - 700 + 24 * 0.2, 4);
    // Two spaces come before the word, so its box starts to the right of the text origin at 72.
    EXPECT_GT(ab.x(), 72);
    EXPECT_FALSE(words.fonts);
    EXPECT_FALSE(words.dpi);

    const SmartFoundPage none = doc->page(1)->foundPageFromText();
    ASSERT_TRUE(none.items);
    EXPECT_TRUE(none.items->empty());
    // A page without words still reports its size, with an empty list instead of a missing one.
    EXPECT_EQ(*none.size->w, 300);
    EXPECT_EQ(*none.size->h, 400);
}

TEST(TextLayer, SavedLayerGivesItsWordsBackAtTheirBoxes) {
    auto page = blankPage(612, 792);
    const std::vector<SmartFoundItem> items = {
        SmartFoundItem("Quillo", SmartFoundBox(72, 100, 120, 24)),
        SmartFoundItem("finds", SmartFoundBox(200, 100, 90, 24)),
        SmartFoundItem("words", SmartFoundBox(300, 400, 150, 36))};
    // The found page has the size of the PDF page, so the scale is 1 and the boxes read back can
    // be compared directly with those put in.
    page->setFoundPage(foundPage(612, 792, items));
    auto back = SmartPDFDocument::initWithData(page->oneDocument()->dataRepresentation());
    ASSERT_NE(back, nullptr);
    const SmartFoundPage words = back->page(0)->foundPageFromText();
    ASSERT_EQ(words.items->size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(*(*words.items)[i].text, *items[i].text);
        // One point of tolerance on each of x, y, width and height leaves room for font metrics
        // and rounding in the file.
        EXPECT_TRUE(near(*(*words.items)[i].box->rect(), *items[i].box->rect(), 1.0))
            << i << ": " << (*words.items)[i].box->rect()->x() << " "
            << (*words.items)[i].box->rect()->y() << " " << (*words.items)[i].box->rect()->width()
            << " " << (*words.items)[i].box->rect()->height();
    }
}

TEST(TextLayer, LayerIsInvisibleUnlessDebug) {
    auto page = blankPage(200, 100);
    page->setFoundPage(foundPage(200, 100, {SmartFoundItem("HIDDEN", SmartFoundBox(10, 10, 180, 80))}));
    QImage plain = page->render(72);
    ASSERT_EQ(plain.size(), QSize(200, 100));
    // Counts pixels darker than near white; a single one would mean that the hidden text leaves a
    // mark.
    int dark = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x) dark += qGray(plain.pixel(x, y)) < 250;
    EXPECT_EQ(dark, 0);

    DebugOn on(true);
    auto shown = blankPage(200, 100);
    shown->setFoundPage(foundPage(200, 100, {SmartFoundItem("SHOWN", SmartFoundBox(10, 10, 180, 80))}));
    QImage debug = shown->render(72);
    // Counts strongly red pixels. The pale green box behind the text keeps a high green value on
    // white, so it is not counted and the letters alone make up the sum.
    int red = 0;
    for (int y = 0; y < debug.height(); ++y)
        for (int x = 0; x < debug.width(); ++x) {
            const QRgb p = debug.pixel(x, y);
            red += qRed(p) > 200 && qGreen(p) < 180 && qBlue(p) < 180;
        }
    EXPECT_GT(red, 100);
}

// A page drawn once with the layer hidden shows it once the setting is turned on.
TEST(TextLayer, TurningDebugOnShowsTheLayerOfAPageDrawnBefore) {
    auto page = blankPage(200, 100);
    page->setFoundPage(foundPage(200, 100, {SmartFoundItem("LATER", SmartFoundBox(10, 10, 180, 80))}));
    // Renders the same page object at each call, so a picture kept from the hidden state would
    // show up as a count of 0 the second time.
    const auto redPixels = [&page] {
        const QImage image = page->render(72);
        int red = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                red += qRed(p) > 200 && qGreen(p) < 180 && qBlue(p) < 180;
            }
        return red;
    };
    {
        // The inner scope ends before the next reader is installed; otherwise this object's
        // destructor would clear the new one.
        DebugOn off(false);
        EXPECT_EQ(redPixels(), 0);
    }
    DebugOn on(true);
    EXPECT_GT(redPixels(), 100);
}

TEST(TextLayer, CloneKeepsOneLayer) {
    auto page = blankPage(612, 792);
    page->setFoundPage(foundPage(612, 792, {SmartFoundItem("once", SmartFoundBox(72, 72, 100, 20))}));
    page->setTextRotation(0);
    auto copy = page->clone();
    ASSERT_NE(copy, page);
    ASSERT_TRUE(copy->foundPage());
    EXPECT_EQ(copy->string().simplified(), "once");
    // A copy of a copy is where a layer would pile up: if it were both kept in the content and
    // drawn again, the word would be read twice.
    auto again = copy->clone();
    auto saved = SmartPDFDocument::initWithData(again->oneDocument()->dataRepresentation());
    EXPECT_EQ(saved->page(0)->string().simplified(), "once");
    // New text for a copy is drawn again.
    copy->setFoundPage(foundPage(612, 792, {SmartFoundItem("new", SmartFoundBox(72, 300, 100, 20))}));
    auto changed = SmartPDFDocument::initWithData(copy->oneDocument()->dataRepresentation());
    // The word from before the cloning has become part of the copy's content, so new found text is
    // added to it and does not replace it.
    EXPECT_EQ(changed->page(0)->string().simplified(), "once new");
}

TEST(TextLayer, AnyScriptComesBackThroughPdftotext) {
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    // The words cover a right-to-left script, ideographs and an emoji, which takes two UTF-16
    // units in a QString.
    const std::vector<QString> words = {"Latin", QString::fromUtf8("Кириллица"),
                                        QString::fromUtf8("Ελληνικά"), QString::fromUtf8("عربي"),
                                        QString::fromUtf8("漢字かな"), QString::fromUtf8("😀x")};
    std::vector<SmartFoundItem> items;
    // Boxes 30 high at steps of 60 do not overlap, and the last ends at 72 + 300 + 30 = 402, well
    // inside the page.
    for (size_t i = 0; i < words.size(); ++i)
        items.emplace_back(words[i], SmartFoundBox(72, 72 + 60.0 * double(i), 200, 30));
    auto page = blankPage(612, 792);
    page->setFoundPage(foundPage(612, 792, items));
    const QByteArray data = page->oneDocument()->dataRepresentation();

    // MuPDF reads them back.
    const QString mu = SmartPDFDocument::initWithData(data)->page(0)->string();
    // Looks for each word inside the text, since a reader is free in how it orders and separates
    // lines.
    for (const QString& word : words) EXPECT_TRUE(mu.contains(word)) << word.toStdString();

    // Skipping leaves the test at this point, so the check through MuPDF above runs on every
    // machine.
    if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    QTemporaryDir dir;
    QFile file(dir.filePath("layer.pdf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
    // Closing writes out buffered data, so the other process finds a complete file.
    file.close();
    QProcess process;
    // The final dash sends the text to standard output, where it is read as UTF-8.
    process.start(pdftotext, {"-enc", "UTF-8", file.fileName(), "-"});
    ASSERT_TRUE(process.waitForFinished(20000));
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    for (const QString& word : words) EXPECT_TRUE(text.contains(word)) << word.toStdString();
}

// A media box whose origin is not (0, 0): found boxes are relative to its top-left corner, both
// when words are read from the page and when a layer is drawn, so recognised text lands where
// the page image showed it.
TEST(TextLayer, FoundBoxesAreRelativeToAnOffsetMediaBox) {
    fixtures::PdfBuilder builder;
    QPDFObjectHandle resources = QPDFObjectHandle::parse(
        "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >>");
    QPDFObjectHandle raw =
        builder.addPage(612, 792, "BT /F1 24 Tf 172 900 Td (word) Tj ET", resources);
    // The box is still 612 by 792 but starts at (100, 200), so the text at x = 172 is 72 points
    // from the left edge.
    raw.replaceKey("/MediaBox", QPDFObjectHandle::parse("[100 200 712 992]"));
    auto doc = SmartPDFDocument::initWithData(builder.bytes());
    ASSERT_NE(doc, nullptr);
    auto page = doc->page(0);

    const SmartFoundPage words = page->foundPageFromText();
    ASSERT_EQ(words.items->size(), 1u);
    const QRectF box = *(*words.items)[0].box->rect();
    EXPECT_NEAR(box.x(), 72, 2);
    // Baseline 900 is 92 points below the top edge at 992.
    EXPECT_NEAR(box.bottom(), 92 + 24 * 0.2, 4);

    page->setFoundPage(foundPage(612, 792, {SmartFoundItem("layer", SmartFoundBox(72, 100, 120, 24))}));
    RecordingCanvas canvas;
    page->drawOverContent(canvas, Platform::PDFDisplayBox::MediaBox);
    ASSERT_EQ(canvas.texts.size(), 1u);
    // The left edge is 100 + 72 = 172. The lower edge is the top at 992, less 100 to the box and
    // 24 for its height, which gives 868.
    EXPECT_EQ(canvas.texts[0].second, QRectF(172, 200 + 792 - 100 - 24, 120, 24));
}

// The setting is read at every draw; a draw whose reading is slow must not hold up the
// draws of other threads.
TEST(TextLayer, DrawsOfOtherThreadsGoOnWhileOneReadsTheDebugSetting) {
    fixtures::Gate firstReading, otherDrawn;
    std::atomic<int> readings{0};
    std::atomic<bool> otherDrewMeanwhile{false};
    SmartPDFPage::setDebugSettingReader([&] {
        // The first reading stays inside the reader until the other draw is finished or two
        // seconds have passed. If a draw held a shared lock while reading, the second could not
        // finish in time and the wait would give false.
        if (readings++ == 0) {
            firstReading.open();
            otherDrewMeanwhile = otherDrawn.wait(std::chrono::milliseconds(2000));
        }
        return false;
    });
    auto slow = blankPage();
    auto quick = blankPage();
    slow->setFoundPage(foundPage(500, 1000, {SmartFoundItem("slow", SmartFoundBox(1, 1, 9, 9))}));
    quick->setFoundPage(foundPage(500, 1000, {SmartFoundItem("quick", SmartFoundBox(1, 1, 9, 9))}));

    std::thread first([&] {
        RecordingCanvas canvas;
        slow->drawOverContent(canvas, Platform::PDFDisplayBox::MediaBox);
    });
    // The second thread starts once the first is inside the reader, which settles which draw is
    // the slow one.
    ASSERT_TRUE(firstReading.wait());
    std::thread second([&] {
        RecordingCanvas canvas;
        quick->drawOverContent(canvas, Platform::PDFDisplayBox::MediaBox);
        otherDrawn.open();
    });
    second.join();
    first.join();
    // The reader refers to local variables, so it is removed before they go, and after both
    // threads that call it have ended.
    SmartPDFPage::setDebugSettingReader(nullptr);
    EXPECT_TRUE(otherDrewMeanwhile);
    // One reading for each draw.
    EXPECT_EQ(readings.load(), 2);
}
