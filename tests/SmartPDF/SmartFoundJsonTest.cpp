/*
 * Checks the JSON form of the found-text records in both directions. Writing leaves out absent
 * fields, and the pretty form sorts its keys; reading takes null as absent, ignores unknown keys
 * and refuses a wrong type at any depth. A failure gives no value, or "{}" from the string form,
 * and prints one "Thrown error: " line, so the failing calls run inside thrownErrorLines, which
 * captures and counts the output. Where key order is not the point, the tests compare parsed JSON
 * instead of text.
 */
#include "SmartPDF/SmartFoundDocument.h"
#include "SmartPDF/SmartFoundExtraction.h"
#include "SmartPDF/SmartFoundJson.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Runs `f` with standard output captured; gives the number of "Thrown error: " lines.
template <class F>
int thrownErrorLines(F&& f, std::string* output = nullptr) {
    ::testing::internal::CaptureStdout();
    // GoogleTest allows one capture of standard output at a time, so `f` must not start another.
    f();
    std::string text = ::testing::internal::GetCapturedStdout();
    if (output) *output = text;
    int lines = 0;
    size_t at = 0;
    while ((at = text.find("Thrown error: ", at)) != std::string::npos) {
        ++lines;
        // Stepping one character on is enough to leave the match just counted; without it the
        // search would find the same one forever.
        at += 1;
    }
    return lines;
}

// Missing data is recorded as a failure and becomes a JSON null, so the caller's comparison fails
// as well instead of dereferencing an empty optional.
nlohmann::json parsed(const std::optional<QByteArray>& data) {
    EXPECT_TRUE(data.has_value());
    return data ? nlohmann::json::parse(data->begin(), data->end()) : nlohmann::json();
}

// Mixes true and false flags, negative and fractional numbers, and text with umlauts, quotes,
// slashes and a line break that has to survive escaping. The second item is empty on purpose: it
// must come back as an item without fields and not vanish from the list.
SmartFoundPage fullPage() {
    SmartFoundFont font;
    font.name = "Helvetica";
    font.size = 11.5;
    font.bold = true;
    font.caps = false;
    font.italic = false;
    font.mono = true;
    font.serif = false;
    font.underline = true;
    SmartFoundItem item("Grüße \"quoted\" / \\ \n", SmartFoundBox(10, 20.25, 30, 40));
    item.font = font;
    item.bl = -1.5;
    item.cf = 0.987654321;
    SmartFoundPage page(SmartFoundSize(QSizeF(612, 792)));
    page.items = std::vector<SmartFoundItem>{item, SmartFoundItem()};
    page.fonts = std::vector<SmartFoundFont>{font};
    page.dpi = 300;
    return page;
}

}  // namespace

TEST(SmartFoundJson, EmptyRecordsWriteEmptyObjectsAndReadBackEmpty) {
    EXPECT_EQ(SmartFoundPage().jsonString(false), "{}");
    EXPECT_EQ(SmartFoundDocument().jsonString(false), "{}");
    EXPECT_EQ(smartFoundJsonString(SmartFoundFont(), true), "{}");
    auto page = SmartFoundPage::fromJsonData("{}");
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->size || page->items || page->fonts || page->dpi);
}

TEST(SmartFoundJson, AbsentFieldsAreLeftOutNeverNull) {
    SmartFoundPage page(SmartFoundSize(QSizeF(612, 792)));
    nlohmann::json json = parsed(page.jsonData(false));
    // Comparing after parsing leaves out key order and number notation, since nlohmann treats 612
    // and 612.0 as equal.
    EXPECT_EQ(json, nlohmann::json::parse(R"({"size":{"h":792.0,"w":612.0}})"));
    EXPECT_EQ(page.jsonString(false).indexOf("null"), -1);

    SmartFoundItem item;
    item.text = "only";
    EXPECT_EQ(parsed(smartFoundJsonData(item, false)), nlohmann::json::parse(R"({"text":"only"})"));
}

TEST(SmartFoundJson, PrettyFormSortsKeysOfEveryObject) {
    SmartFoundDocument document;
    document.source = "pdf";
    document.author = "A";
    document.creator = "C";
    document.pages = std::vector<SmartFoundPage>{fullPage()};
    QString text = document.jsonString(true);
    ASSERT_NE(text, "{}");
    EXPECT_TRUE(text.contains('\n'));

    // Each record's members appear in ascending key order.
    auto inOrder = [&](std::initializer_list<const char*> keys) {
        // Each search starts behind the previous hit, so the keys must follow one another in the
        // text. A missing key gives -1, which is never above `last`, not even at its starting
        // value of -1, and so fails too. The quotes around the key keep it from matching inside a
        // longer word.
        qsizetype last = -1;
        for (const char* key : keys) {
            qsizetype at = text.indexOf(QStringLiteral("\"%1\"").arg(QLatin1String(key)), last + 1);
            if (at <= last) return false;
            last = at;
        }
        return true;
    };
    EXPECT_TRUE(inOrder({"author", "creator", "pages", "source"}));
    EXPECT_TRUE(inOrder({"dpi", "fonts", "items", "size"}));
    EXPECT_TRUE(inOrder({"bl", "box", "cf", "font", "text"}));
    EXPECT_TRUE(inOrder({"bold", "caps", "italic", "mono", "name", "serif", "size", "underline"}));

    // "h" before "w" inside "size"; "h", "w", "x", "y" inside a box.
    SmartFoundPage sized(SmartFoundSize(QSizeF(612, 792)));
    // A record with nothing but a size makes the first "h" and "w" belong to the object that is
    // meant; the item with only a text and a box below serves the same purpose.
    QString pretty = sized.jsonString(true);
    EXPECT_LT(pretty.indexOf("\"h\""), pretty.indexOf("\"w\""));
    SmartFoundItem boxed("x", SmartFoundBox(1, 2, 3, 4));
    QString box = smartFoundJsonString(boxed, true);
    EXPECT_LT(box.indexOf("\"h\""), box.indexOf("\"w\""));
    EXPECT_LT(box.indexOf("\"w\""), box.indexOf("\"x\""));
    EXPECT_LT(box.indexOf("\"x\""), box.indexOf("\"y\""));
}

TEST(SmartFoundJson, EveryFieldRoundTrips) {
    SmartFoundPage page = fullPage();
    auto data = page.jsonData(false);
    ASSERT_TRUE(data);
    auto back = SmartFoundPage::fromJsonData(*data);
    ASSERT_TRUE(back);
    // Same JSON both ways, and a few fields checked by value.
    EXPECT_EQ(back->jsonData(true), page.jsonData(true));
    // Comparing JSON alone would miss a field that the writer drops both times, so some values are
    // also read directly.
    ASSERT_TRUE(back->items && back->items->size() == 2);
    const SmartFoundItem& item = back->items->front();
    EXPECT_EQ(item.text, page.items->front().text);
    EXPECT_EQ(item.cf, 0.987654321);
    EXPECT_EQ(item.font->underline, true);
    EXPECT_EQ(item.font->caps, false);
    EXPECT_FALSE(back->items->back().text || back->items->back().box);

    SmartFoundExtraction extraction;
    SmartFoundFeature feature;
    feature.box = SmartFoundBox(1, 2, 3, 4);
    feature.score = 0.5;
    feature.string = "s";
    feature.type = "t";
    extraction.features = std::vector<SmartFoundFeature>{feature};
    extraction.text = "all";
    auto extractionData = smartFoundJsonData(extraction, true);
    ASSERT_TRUE(extractionData);
    auto extractionBack = smartFoundFromJsonData<SmartFoundExtraction>(*extractionData);
    ASSERT_TRUE(extractionBack);
    EXPECT_EQ(smartFoundJsonData(*extractionBack, true), extractionData);
    EXPECT_EQ(parsed(extractionData)["features"][0]["type"], "t");
    QString text = QString::fromUtf8(*extractionData);
    EXPECT_LT(text.indexOf("\"features\""), text.indexOf("\"text\""));
    EXPECT_LT(text.indexOf("\"box\""), text.indexOf("\"score\""));
    EXPECT_LT(text.indexOf("\"score\""), text.indexOf("\"string\""));
    EXPECT_LT(text.indexOf("\"string\""), text.indexOf("\"type\""));
}

// Null and a missing key both read as absent, while an empty list is a value of its own. Writing
// the page again shows the difference: "size" is gone and "items" is still there as [].
TEST(SmartFoundJson, NullReadsAsAbsentAndEmptyListStaysPresent) {
    auto page = SmartFoundPage::fromJsonData(R"({"size":null,"items":[]})");
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->size);
    ASSERT_TRUE(page->items);
    EXPECT_TRUE(page->items->empty());
    EXPECT_EQ(page->jsonString(false), R"({"items":[]})");
}

// Integers and exponents are read as doubles, so 1e2 becomes 100. Unknown keys are passed over at
// the top level and inside an item, whatever they hold.
TEST(SmartFoundJson, WholeNumbersAndUnknownKeysAreAccepted) {
    auto page = SmartFoundPage::fromJsonData(
        R"({"dpi":300,"unknown":{"deep":[1,"x",null]},"items":[{"box":{"x":10,"y":-3,"w":1e2,"h":0.5},"zz":1}]})");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->dpi, 300.0);
    const SmartFoundBox& box = *page->items->front().box;
    EXPECT_EQ(box.x, 10.0);
    EXPECT_EQ(box.y, -3.0);
    EXPECT_EQ(box.w, 100.0);
    EXPECT_EQ(box.h, 0.5);
}

struct BadInput {
    const char* name;
    const char* json;
};

// Shows the case by its name, as the input itself can hold bytes that are not valid text.
void PrintTo(const BadInput& input, std::ostream* os) {
    *os << input.name;
}

class SmartFoundJsonRejects : public ::testing::TestWithParam<BadInput> {};

// Every failure gives nothing and prints exactly one "Thrown error: " line.
TEST_P(SmartFoundJsonRejects, ThePageAsAWhole) {
    std::optional<SmartFoundPage> page;
    std::string output;
    EXPECT_EQ(thrownErrorLines([&] { page = SmartFoundPage::fromJsonData(GetParam().json); },
                               &output),
              1);
    EXPECT_FALSE(page.has_value());
    // rfind with position 0 can only match at the very beginning, so this tests for a prefix.
    EXPECT_EQ(output.rfind("Thrown error: ", 0), 0u) << output;
    // A single line break in the whole output means that the error text does not spread over
    // several lines and that nothing else is printed.
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
}

// The rows run from wrong types in single fields, through list elements that are not objects, to a
// wrong root and unreadable text. Null is accepted as a field's value but not as a list element or
// as the root. 1e400 is valid JSON but lies beyond the largest double, about 1.8e308, and "{} x"
// fails although a complete object comes first.
INSTANTIATE_TEST_SUITE_P(
    Cases, SmartFoundJsonRejects,
    ::testing::Values(
        BadInput{"ItemBlIsText", R"({"items":[{"text":"a"},{"bl":"1"}]})"},
        BadInput{"FontBoldIsNumber", R"({"fonts":[{"bold":1}]})"},
        BadInput{"ItemFontBoldIsNumber", R"({"items":[{"font":{"bold":0}}]})"},
        BadInput{"DpiIsText", R"({"dpi":"300"})"},
        BadInput{"DpiIsFlag", R"({"dpi":true})"},
        BadInput{"TextIsNumber", R"({"items":[{"text":5}]})"},
        BadInput{"SizeIsArray", R"({"size":[1,2]})"},
        BadInput{"ItemsIsObject", R"({"items":{"text":"a"}})"},
        BadInput{"NullListElement", R"({"items":[null]})"},
        BadInput{"NumberListElement", R"({"fonts":[{}, 3]})"},
        BadInput{"NumberBeyondDouble", R"({"dpi":1e400})"},
        BadInput{"TopLevelArray", R"([{}])"},
        BadInput{"TopLevelString", R"("page")"},
        BadInput{"TopLevelNull", "null"},
        BadInput{"Malformed", R"({"dpi":)"},
        BadInput{"TrailingGarbage", R"({} x)"},
        BadInput{"Empty", ""},
        BadInput{"InvalidUtf8", "{\"items\":[{\"text\":\"\xff\"}]}"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SmartFoundJson, FlagTrueIsAcceptedWhereOneIsNot) {
    auto page = SmartFoundPage::fromJsonData(R"({"fonts":[{"bold":true,"mono":false}]})");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->fonts->front().bold, true);
    EXPECT_EQ(page->fonts->front().mono, false);
    EXPECT_FALSE(page->fonts->front().caps);
}

// One bad coordinate in the second page fails the whole document; the good first page is not
// handed out on its own. The same document with two empty pages then decodes, which ties the
// failure to that coordinate.
TEST(SmartFoundJson, DocumentDecodeFailsForABadPageDeepInside) {
    EXPECT_EQ(thrownErrorLines([] {
                  EXPECT_FALSE(SmartFoundDocument::fromJsonData(
                      R"({"source":"pdf","pages":[{},{"items":[{"box":{"x":"1"}}]}]})"));
              }),
              1);
    auto document = SmartFoundDocument::fromJsonData(R"({"source":"pdf","pages":[{},{}]})");
    ASSERT_TRUE(document);
    EXPECT_EQ(document->source, "pdf");
    EXPECT_EQ(document->pages->size(), 2u);
}

// JSON has no notation for NaN or the infinities, so a record that holds one must fail to encode
// and not be written with a substitute.
class SmartFoundJsonNonFinite : public ::testing::TestWithParam<double> {};

TEST_P(SmartFoundJsonNonFinite, FailsTheEncode) {
    SmartFoundPage page(SmartFoundSize(QSizeF(10, 10)));
    page.dpi = GetParam();
    QString text;
    std::optional<QByteArray> data;
    EXPECT_EQ(thrownErrorLines([&] { text = page.jsonString(true); }), 1);
    // The string form returns "{}" on failure, the same text as for an empty record; only the data
    // form tells the two apart, by giving nothing.
    EXPECT_EQ(text, "{}");
    EXPECT_EQ(thrownErrorLines([&] { data = page.jsonData(false); }), 1);
    EXPECT_FALSE(data.has_value());

    // Deep inside a document as well.
    SmartFoundDocument document;
    SmartFoundPage nested;
    nested.items = std::vector<SmartFoundItem>{SmartFoundItem("a", SmartFoundBox(0, 0, 1, 1))};
    // Places the value three levels down, in the box of an item of a page, to show that the
    // failure reaches the outermost call and is still printed only once.
    nested.items->front().box->h = GetParam();
    document.pages = std::vector<SmartFoundPage>{nested};
    EXPECT_EQ(thrownErrorLines([&] { data = document.jsonData(true); }), 1);
    EXPECT_FALSE(data.has_value());
}

INSTANTIATE_TEST_SUITE_P(Values, SmartFoundJsonNonFinite,
                         ::testing::Values(std::numeric_limits<double>::quiet_NaN(),
                                           std::numeric_limits<double>::infinity(),
                                           -std::numeric_limits<double>::infinity()));

// The comparison is exact, without a tolerance, so the written text must carry enough digits to
// give the same double back. The values include fractions without a finite binary form, such as
// 0.1 and 1/3, a very small number and the largest finite double.
TEST(SmartFoundJson, NumbersReadBackAsTheSameDouble) {
    for (double value : {0.1, 1.0 / 3.0, -0.0, 1e-300, 1.7976931348623157e308, 123456789.125}) {
        SmartFoundPage page;
        page.dpi = value;
        // The data can be dereferenced unchecked because each value in the list is finite and so
        // can be encoded.
        auto back = SmartFoundPage::fromJsonData(*page.jsonData(false));
        ASSERT_TRUE(back);
        EXPECT_EQ(*back->dpi, value);
    }
}
