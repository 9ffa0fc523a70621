/*
 * Runs recognitions on pictures of known words drawn by renderText and checks what comes back:
 * texts, boxes, baselines, JSON, progress, and how cancelling, languages and image formats are
 * handled. Many tests go through recognise(), which sets up a VyrOCR for a single call, with a
 * Probe as its delegate where polls and progress matter. The tests share state of the process: the
 * stored languages, the TESSDATA_PREFIX variable, the load reader and the engine pool. A test that
 * changes one of the first three puts it back at its end, and a new test has to do the same.
 */
#include "Kit/OCR/LogProbe.h"
#include "Kit/OCR/TesseractEngine.h"
#include "Kit/OCR/TesseractEnginePool.h"
#include "Kit/OCR/VyrOCR.h"
#include "Kit/OCR/VyrOCRLanguages.h"
#include "Kit/OCR/VyrOCRSettings.h"
#include "Kit/OCR/VyrOCRWorkers.h"
#include "Kit/VyrLog.h"
#include "Platform/UserDefaults.h"
#include "support/TextImage.h"

#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

using ::testing::HasSubstr;

namespace {

// Tests below repeat these eight words, or their number, as literals; a change here has to be
// carried over to them.
const std::vector<QStringList> kLines{
    {"The", "quick", "brown", "fox"},
    {"jumps", "over", "lazy", "dogs"},
};

// Records what the recognition asks and tells; cancels at the given poll (0: never).
class Probe : public VyrOCRProtocol {
public:
    explicit Probe(int cancelAtPoll = 0) : cancelAt_(cancelAtPoll) {}
    bool isCancelledOCR() override {
        ++polls;
        // The count goes up before it is compared, so Probe(1) cancels at the very first question.
        // With >= the answer stays yes if the recognition asks again, and the extra polls show in
        // the count.
        return cancelAt_ > 0 && polls >= cancelAt_;
    }
    void progressOCR(const VyrOCRProgressInfo& info) override { progress.push_back(info.progress); }

    // Neither the counter nor the list is guarded by a lock, so this probe is for recognitions
    // that call their delegate from one thread.
    int polls = 0;
    std::vector<double> progress;

private:
    int cancelAt_;
};

QStringList texts(const VyrOCRResult& result) {
    QStringList words;
    for (const auto& word : result.words) words << word.text;
    return words;
}

// The languages are set on the object itself, so these recognitions do not depend on what the
// stored setting holds.
std::optional<VyrOCRResult> recognise(const QImage& image, VyrOCRProtocol* delegate = nullptr,
                                      const QString& languages = "eng") {
    VyrOCR ocr;
    ocr.setLanguages(languages);
    return ocr.performWithImage(image, delegate);
}

}  // namespace

TEST(VyrOCRTest, RenderedWordsComeBackAtTheirBoxes) {
    TextImage page = renderText(kLines);
    // 11811 × 0.0254 is 299.9994; the JSON is expected to say exactly 300.
    page.image.setDotsPerMeterX(11811);  // 300 dpi
    page.image.setDotsPerMeterY(11811);
    const auto result = recognise(page.image);
    ASSERT_TRUE(result);
    // The loop below indexes both lists in step, so a differing count has to end the test first;
    // the message then shows which words were read.
    ASSERT_EQ(result->words.size(), page.words.size()) << texts(*result).join(' ').toStdString();
    for (size_t i = 0; i < page.words.size(); ++i) {
        const RenderedWord& expected = page.words[i];
        const VyrOCRWord& found = result->words[i];
        SCOPED_TRACE(expected.text.toStdString());
        EXPECT_EQ(found.text, expected.text);
        EXPECT_NEAR(found.box.left(), expected.box.left(), 3);
        EXPECT_NEAR(found.box.top(), expected.box.top(), 3);
        // The drawn box is a QRect, whose right() is left + width - 1, while QRectF::right() is
        // left + width. A perfect match therefore already differs by one pixel here and at the
        // bottom, out of the three allowed.
        EXPECT_NEAR(found.box.right(), expected.box.right(), 3);
        EXPECT_NEAR(found.box.bottom(), expected.box.bottom(), 3);
        EXPECT_NEAR(found.baseline, expected.baseline, 3);
        EXPECT_GT(found.confidence, 50);
        EXPECT_LE(found.confidence, 100);
    }

    // The JSON page: pixel size, resolution, one item per word in pixels from the top left.
    const auto data = result->toJSONData();
    ASSERT_TRUE(data);
    const auto json = nlohmann::json::parse(data->toStdString());
    EXPECT_EQ(json["size"]["w"], page.image.width());
    EXPECT_EQ(json["size"]["h"], page.image.height());
    EXPECT_EQ(json["dpi"], 300);
    // With no font reported the key is left out altogether instead of holding an empty array.
    EXPECT_FALSE(json.contains("fonts"));
    ASSERT_EQ(json["items"].size(), page.words.size());
    for (size_t i = 0; i < page.words.size(); ++i) {
        const auto& item = json["items"][i];
        // The check runs from the keys found to the keys allowed: a word without a font passes,
        // while a key the list does not know fails.
        for (const auto& [key, value] : item.items())
            EXPECT_THAT((std::vector<std::string>{"bl", "box", "cf", "font", "text"}),
                        ::testing::Contains(key));
        EXPECT_EQ(item["text"], page.words[i].text.toStdString());
        // Compared with the result and not with the drawn page: writing the JSON must not lose
        // precision, so no tolerance in pixels is given.
        EXPECT_DOUBLE_EQ(item["box"]["x"].get<double>(), result->words[i].box.x());
        EXPECT_DOUBLE_EQ(item["box"]["y"].get<double>(), result->words[i].box.y());
        EXPECT_DOUBLE_EQ(item["box"]["w"].get<double>(), result->words[i].box.width());
        EXPECT_DOUBLE_EQ(item["box"]["h"].get<double>(), result->words[i].box.height());
        EXPECT_DOUBLE_EQ(item["cf"].get<double>(), result->words[i].confidence);
        EXPECT_DOUBLE_EQ(item["bl"].get<double>(), result->words[i].baseline);
    }
}

TEST(VyrOCRTest, ProgressRisesToOneHundred) {
    Probe probe;
    ASSERT_TRUE(recognise(renderText(kLines).image, &probe));
    ASSERT_FALSE(probe.progress.empty());
    // Sorted allows repeats, so the same percentage may be told twice, but it may never fall back.
    EXPECT_TRUE(std::is_sorted(probe.progress.begin(), probe.progress.end()));
    EXPECT_GE(probe.progress.front(), 0);
    EXPECT_EQ(probe.progress.back(), 100);
    EXPECT_GT(probe.polls, 0);
}

TEST(VyrOCRTest, CancellingMidwayEndsEarlyWithoutResult) {
    // Two polls come before the words are read; the fourth falls inside the recognition.
    Probe probe(4);
    EXPECT_FALSE(recognise(renderText(kLines).image, &probe));
    // Polls 1 to 3 answered no and the fourth yes. A count of 5 or more would mean that the
    // recognition asked again after it had its answer.
    EXPECT_EQ(probe.polls, 4) << "recognition went on asking after it was cancelled";
    ASSERT_FALSE(probe.progress.empty());
    // Some progress was told before the cancelling, and the final 100 must not follow it.
    EXPECT_LT(probe.progress.back(), 100);
}

TEST(VyrOCRTest, CancelledBeforeStartDoesNothing) {
    Probe probe(1);
    EXPECT_FALSE(recognise(renderText(kLines).image, &probe));
    // The first question is asked before any progress is told, so a yes there leaves the list
    // empty.
    EXPECT_EQ(probe.polls, 1);
    EXPECT_TRUE(probe.progress.empty());
}

TEST(VyrOCRTest, LanguagesComeFromTheSetting) {
    // The probe has to exist before the recognition starts, or the warning about the missing
    // language would pass unrecorded.
    LogProbe log;
    VyrOCRSettings::setLanguages("qqa+eng");
    // No languages are set on this object, which is what makes it use the stored setting.
    VyrOCR ocr;
    const auto result = ocr.performWithImage(renderText({{"quick", "brown"}}).image, nullptr);
    // Removed before the first assertion, since a failing ASSERT leaves the test at once and would
    // pass the setting on to later tests.
    Platform::UserDefaults::standard().removeObject("languages");
    ASSERT_TRUE(result);
    EXPECT_EQ(texts(*result), QStringList({"quick", "brown"}));
    EXPECT_THAT(log.all(), HasSubstr("'qqa' is not installed"));
}

struct LanguageCase {
    const char* requested;
    QStringList resolved;
    const char* warning;  // part of a warning, or empty when none is expected
};

class LanguageResolution : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(LanguageResolution, MissingLanguagesAreLeftOutWithAWarning) {
    LogProbe log;
    const LanguageCase& c = GetParam();
    EXPECT_EQ(TesseractEngine::resolveLanguages(c.requested), c.resolved);
    // An empty string asks for more than a missing warning: nothing at all may be logged.
    if (*c.warning)
        EXPECT_THAT(log.all(), HasSubstr(c.warning));
    else
        EXPECT_TRUE(log.lines().empty()) << log.all();
}

// The order of the request is kept and repeats are dropped: eng+eng+deu gives eng, deu. Missing
// names are left out one by one, and eng steps in when none remains, as for qqc and for the empty
// request. A name that holds a path counts as not installed, even where it would lead to a
// language file.
INSTANTIATE_TEST_SUITE_P(
    VyrOCRTest, LanguageResolution,
    ::testing::Values(LanguageCase{"deu+eng", {"deu", "eng"}, ""},
                      LanguageCase{"eng+eng+deu", {"eng", "deu"}, ""},
                      LanguageCase{"qqb+deu", {"deu"}, "'qqb' is not installed"},
                      LanguageCase{"qqc", {"eng"}, "using eng"},
                      LanguageCase{"../tessdata/eng", {"eng"}, "'../tessdata/eng' is not installed"},
                      LanguageCase{"osd", {"eng"}, "'osd' is not installed"},
                      LanguageCase{"", {"eng"}, "using eng"}));

// The language folder is looked at once for a value of the setting, not for every page: a
// language installed meanwhile is taken once the setting is written again.
TEST(VyrOCRTest, InstalledLanguagesAreLookedUpAgainWhenTheSettingIsWritten) {
    const QString installed = VyrOCRLanguages::tessdataDirectory();
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    // Only eng is linked into the new folder, so qqy is certain to be missing at first.
    ASSERT_TRUE(QFile::link(installed + "/eng.traineddata", data.path() + "/eng.traineddata"));
    const QByteArray before = qgetenv("TESSDATA_PREFIX");
    qputenv("TESSDATA_PREFIX", data.path().toLocal8Bit());
    // Written after the variable has changed, so that nothing looked up in the former folder is
    // used for this value.
    VyrOCRSettings::setLanguages("eng+qqy");

    EXPECT_EQ(TesseractEngine::resolveLanguages("eng+qqy"), QStringList({"eng"}));
    // The data behind qqy is that of eng; for the lookup the file's name is what counts.
    ASSERT_TRUE(QFile::link(installed + "/eng.traineddata", data.path() + "/qqy.traineddata"));
    EXPECT_EQ(TesseractEngine::resolveLanguages("eng+qqy"), QStringList({"eng"}));
    // The value is the same as before: the writing itself, not a change of value, makes the folder
    // be looked at again.
    VyrOCRSettings::setLanguages("eng+qqy");
    EXPECT_EQ(TesseractEngine::resolveLanguages("eng+qqy"), QStringList({"eng", "qqy"}));

    // qgetenv gives an empty array for an unset variable as for an empty one, so both are restored
    // as unset.
    if (before.isEmpty()) qunsetenv("TESSDATA_PREFIX");
    else qputenv("TESSDATA_PREFIX", before);
    // This write drops what was looked up in the temporary folder; removing the entry then leaves
    // no stored setting behind.
    VyrOCRSettings::setLanguages("eng");
    Platform::UserDefaults::standard().removeObject("languages");
}

TEST(VyrOCRTest, EmptyImageGivesNothing) {
    Probe probe;
    EXPECT_FALSE(recognise(QImage(), &probe));
    // Qt makes a null image of a zero width too. Both calls must give no result at all, unlike the
    // one-pixel image below, which gives an empty page.
    EXPECT_FALSE(recognise(QImage(0, 10, QImage::Format_RGB32), &probe));
}

TEST(VyrOCRTest, OnePixelImageGivesAnEmptyPage) {
    QImage pixel(1, 1, QImage::Format_RGB32);
    pixel.fill(Qt::black);
    Probe probe;
    const auto result = recognise(pixel, &probe);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->words.empty());
    EXPECT_EQ(probe.progress.back(), 100);
    const auto json = nlohmann::json::parse(result->toJSONData().value().toStdString());
    EXPECT_EQ(json["size"], (nlohmann::json{{"w", 1}, {"h", 1}}));
    // An empty page still has its items, as an empty array, so a reader can tell a page without
    // words from a page without the key.
    EXPECT_EQ(json["items"], nlohmann::json::array());
}

TEST(VyrOCRTest, OversizedImageIsReadScaledWithBoxesInItsOwnPixels) {
    // 40000 pixels wide: beyond what Tesseract takes, so it is read at 16000.
    const TextImage page = renderText({{"quick", "brown"}}, 90, QSize(40000, 220), QPoint(30000, 50));
    // The scale is 16000 / 40000 = 0.4: ink at x = 30000 is read near 12000 and has to be
    // multiplied by 2.5 on its way back.
    const auto result = recognise(page.image);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->size, QSize(40000, 220));
    ASSERT_EQ(texts(*result), QStringList({"quick", "brown"}));
    for (size_t i = 0; i < 2; ++i) {
        // One pixel as read covers 2.5 of the image's own, so 8 pixels allow about three pixels of
        // the reading.
        EXPECT_NEAR(result->words[i].box.left(), page.words[i].box.left(), 8);
        EXPECT_NEAR(result->words[i].box.right(), page.words[i].box.right(), 8);
        EXPECT_NEAR(result->words[i].box.top(), page.words[i].box.top(), 8);
        EXPECT_NEAR(result->words[i].baseline, page.words[i].baseline, 8);
    }
}

struct FormatCase {
    const char* name;
    std::function<QImage(const QImage&)> convert;
};

class ImageFormats : public ::testing::TestWithParam<FormatCase> {};

// Every kind of image a page can bring reads the same: colour, grey, indexed, bitonal with
// black as either colour index, and transparent backgrounds as paper.
TEST_P(ImageFormats, ReadTheSameWords) {
    const QImage image = GetParam().convert(renderText(kLines).image);
    const auto result = recognise(image);
    ASSERT_TRUE(result);
    EXPECT_EQ(texts(*result), QStringList({"The", "quick", "brown", "fox", "jumps", "over",
                                           "lazy", "dogs"}));
}

// Gives a bitonal copy in which black has the wanted colour index while the picture looks the
// same. The conversion's own choice is read from the colour table. If it differs, every bit is
// flipped and the two colours change places: with black at 0 and 1 wanted, the ink's bits turn
// from 0 to 1 and the table becomes white, black. Doing only one of the two steps would give a
// negative.
QImage monoWithBlackAt(const QImage& image, int blackIndex) {
    // Thresholding makes each pixel plainly black or white; a dither pattern would scatter dots
    // along the soft edges of the letters.
    QImage mono = image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    const bool blackIsZero = qGray(mono.color(0)) < qGray(mono.color(1));
    if (blackIsZero != (blackIndex == 0)) {
        mono.invertPixels();
        mono.setColorTable({mono.color(1), mono.color(0)});
    }
    return mono;
}

INSTANTIATE_TEST_SUITE_P(
    VyrOCRTest, ImageFormats,
    ::testing::Values(
        FormatCase{"Rgb", [](const QImage& i) { return i; }},
        FormatCase{"Grey", [](const QImage& i) { return i.convertToFormat(QImage::Format_Grayscale8); }},
        FormatCase{"IndexedGrey", [](const QImage& i) {
                       // Going through grey first gives a colour table of greys only.
                       return i.convertToFormat(QImage::Format_Grayscale8).convertToFormat(QImage::Format_Indexed8);
                   }},
        FormatCase{"BitonalBlackFirst", [](const QImage& i) { return monoWithBlackAt(i, 0); }},
        FormatCase{"BitonalBlackSecond", [](const QImage& i) { return monoWithBlackAt(i, 1); }},
        FormatCase{"TransparentBackground", [](const QImage& i) {
                       // Black ink on nothing: the white of the page made transparent.
                       QImage a = i.convertToFormat(QImage::Format_ARGB32);
                       // Darkness becomes opacity: white (255) gets alpha 0, black (0) gets 255
                       // and an edge grey of 200 gets 55. As the colour is black everywhere, a
                       // reader that ignored alpha would see a solid black page.
                       for (int y = 0; y < a.height(); ++y) {
                           auto* line = reinterpret_cast<QRgb*>(a.scanLine(y));
                           for (int x = 0; x < a.width(); ++x)
                               line[x] = qRgba(0, 0, 0, 255 - qGray(line[x]));
                       }
                       return a;
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VyrOCRTest, ThreadsRecogniseSideBySideAndReuseTheirEngine) {
    const QImage image = renderText(kLines).image;
    // Read once on this thread, before the queue exists, as the measure for all the threads.
    const QStringList expected = texts(recognise(image).value());
    // A queue of four workers on a busy machine: one engine each, no cores lent.
    VyrOCRWorkers::setLoadReader([] { return 1e6; });
    const VyrOCRWorkers workers(4);
    // The pool's count keeps growing over the whole run, so only the difference from here on says
    // something about this test.
    const int loads = TesseractEnginePool::shared().loads();
    std::atomic<int> matches{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            // Two rounds in four threads make eight recognitions; with at most four engines
            // loaded, the second round has to reuse those of the first.
            for (int round = 0; round < 2; ++round) {
                const auto result = recognise(image);
                if (result && texts(*result) == expected) ++matches;
            }
        });
    for (auto& thread : threads) thread.join();
    // Reset once all threads have ended, so that the pretended load does not reach later tests.
    VyrOCRWorkers::setLoadReader(nullptr);
    EXPECT_EQ(matches, 8);
    // Fewer than four loads are fine: a thread that starts late can take an engine another one has
    // already given back.
    EXPECT_LE(TesseractEnginePool::shared().loads() - loads, 4);
}

TEST(VyrOCRTest, VisionAskedForFallsBackToTesseract) {
    VyrOCR ocr;
    // Asking for Vision is a wish, not a condition: the words must come back all the same.
    ocr.setUseVision(true);
    ocr.setLanguages("eng");
    const auto result = ocr.performWithImage(renderText({{"quick"}}).image, nullptr);
    ASSERT_TRUE(result);
    EXPECT_EQ(texts(*result), QStringList({"quick"}));
}

TEST(VyrOCRTest, JsonLeavesOutNumbersJsonCannotHold) {
    VyrOCRResult result;
    result.size = QSize(10, 20);
    result.dpi = std::numeric_limits<double>::quiet_NaN();
    // The values are text, box, confidence, baseline and font; the confidence is infinite and the
    // baseline a plain 5.
    result.words.push_back({"w", QRectF(1, 2, 3, 4), std::numeric_limits<double>::infinity(), 5, {}});
    const auto data = result.toJSONData();
    ASSERT_TRUE(data);
    // JSON has no notation for NaN or infinity, and libraries commonly write null instead. The key
    // has to go as a whole, while the item keeps its other numbers.
    EXPECT_FALSE(data->contains("null"));
    const auto json = nlohmann::json::parse(data->toStdString());
    EXPECT_FALSE(json.contains("dpi"));
    EXPECT_FALSE(json["items"][0].contains("cf"));
    EXPECT_EQ(json["items"][0]["bl"], 5);
}

// A scan finer than Tesseract reads best is read at that resolution, and its words come back
// where they are in the image's own pixels.
TEST(VyrOCRTest, FineScanIsReadAtTheReadingResolutionWithBoxesInItsOwnPixels) {
    TextImage page = renderText(kLines, 72, QSize(), QPoint(80, 80));  // 600 dpi
    page.image.setDotsPerMeterX(23622);
    page.image.setDotsPerMeterY(23622);
    const auto result = recognise(page.image);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->size, page.image.size());
    // The result carries the image's own resolution, not the lower one it was read at.
    EXPECT_EQ(result->dpi, 600);
    ASSERT_EQ(texts(*result).join(' ').toStdString(), "The quick brown fox jumps over lazy dogs");
    for (size_t i = 0; i < page.words.size(); ++i) {
        SCOPED_TRACE(page.words[i].text.toStdString());
        const QRectF found = result->words[i].box;
        const QRect ink = page.words[i].box;
        EXPECT_NEAR(found.left(), ink.left(), 5);
        EXPECT_NEAR(found.right(), ink.right(), 5);
        EXPECT_NEAR(found.top(), ink.top(), 5);
        EXPECT_NEAR(found.bottom(), ink.bottom(), 5);
    }
}

// Only the part asked for is read; the result is that part's, from its own top left corner.
TEST(VyrOCRTest, RegionOfInterestIsReadAsAnImageOfItsOwn) {
    const TextImage page = renderText({{"upper", "words"}, {}, {}, {"lower", "line"}});
    // Empty lines add no words, so index 2 is the first word of the fourth line; the two empty
    // lines keep the upper text well away from the region.
    const RenderedWord& lower = page.words[2];
    // From 30 pixels above the ink of the word down to the last row. With the word's top at 300
    // the region would start at 270 and be 270 less than the page in height.
    const QRect region(0, lower.box.top() - 30, page.image.width(), page.image.height() - (lower.box.top() - 30));
    VyrOCR ocr;
    ocr.setLanguages("eng");
    ocr.setRegionOfInterest(region);
    const auto result = ocr.performWithImage(page.image, nullptr);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->size, region.size());
    ASSERT_EQ(texts(*result), QStringList({"lower", "line"}));
    EXPECT_NEAR(result->words[0].box.left(), lower.box.left() - region.left(), 3);
    // The word is expected at 30, the margin above, wherever it stands on the page.
    EXPECT_NEAR(result->words[0].box.top(), lower.box.top() - region.top(), 3);
}

// An image's resolution is its pixels per point, as the page it shows measures it.
TEST(VyrOCRTest, ImageResolutionComesFromItsSizeInPoints) {
    const TextImage page = renderText(kLines, 72, QSize(), QPoint(80, 80));
    // At 600 dpi a point is 600 / 72 = 8.33 pixels, so 1200 pixels would measure 144 points. The
    // image itself is given no resolution here, which leaves the size in points to decide.
    const QSizeF points(page.image.width() * 72.0 / 600, page.image.height() * 72.0 / 600);
    VyrOCR ocr;
    ocr.setLanguages("eng");
    const auto result = ocr.performWithImage(Platform::Image(page.image, points), nullptr);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->dpi, 600);
    EXPECT_EQ(texts(*result).size(), 8);
}
