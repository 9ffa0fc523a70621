/*
 * Pins down squeeze modes from three sides: the process-wide list that free functions read,
 * replace and modify, the single mode as a shared object that is edited in place, and the JSON
 * form. Tests that touch the process-wide list run in a fixture that puts it back, so each can
 * count on finding the presets; the other tests use modes made locally. Whole modes are compared
 * through one helper, whose default arguments fit the presets.
 */
#include "SmartPDF/SmartPDFSqueezeModes.h"
#include "SmartPDF/SmartPDFSqueezePresetModes.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <unordered_set>

namespace {

using Colors = SmartPDFSqueezeColors;
using Method = SmartPDFSqueezeMethod;

// Leaves the process-wide list as it found it.
class SqueezeModeList : public ::testing::Test {
protected:
    // This copies pointers, not modes. TearDown brings back which modes are listed and in what
    // order, but not values edited in place, so tests here should edit only modes they created.
    void SetUp() override { saved = squeezeModes(); }
    void TearDown() override { setSqueezeModes(saved); }
    SmartPDFSqueezeModeList saved;
};

void expectMode(const SmartPDFSqueezeModePtr& mode, const char* id, const char* title, int dpi,
                int quality, Colors colors = Colors::colors, Method method = Method::best) {
    // ASSERT_NE returns from this helper alone: a null mode is not dereferenced below, but the
    // calling test goes on. It also requires the helper to return void.
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->id(), id);
    EXPECT_EQ(mode->title(), title);
    EXPECT_EQ(mode->dpi(), dpi);
    EXPECT_EQ(mode->quality(), quality);
    EXPECT_EQ(mode->colors(), colors);
    EXPECT_EQ(mode->method(), method);
}

}  // namespace

TEST_F(SqueezeModeList, StartsWithThePresetsInOrder) {
    SmartPDFSqueezeModeList modes = squeezeModes();
    ASSERT_EQ(modes.size(), 3u);
    expectMode(modes[0], "strong", "Strong Compression", 72, 25);
    expectMode(modes[1], "medium", "Medium Compression", 144, 50);
    expectMode(modes[2], "low", "Low Compression", 300, 75);
    // Ties the list to the enum: a preset's id is its raw value, and both run in the same order.
    for (size_t i = 0; i < allSqueezePresetModes.size(); ++i)
        EXPECT_EQ(modes[i]->id(), rawValue(allSqueezePresetModes[i]));
}

TEST_F(SqueezeModeList, LookupByIdGivesTheFirstMatchOrNothing) {
    expectMode(squeezeMode("medium"), "medium", "Medium Compression", 144, 50);
    // Ids match exactly, including case, and a miss gives null rather than some default mode. The
    // text "original" is a method here, not a listed mode.
    for (const char* id : {"original", "nonexistent", "", "Medium"})
        EXPECT_EQ(squeezeMode(id), nullptr) << id;

    // Duplicate ids are accepted in a list. The twins differ in every other field.
    auto first = SmartPDFSqueezeMode::create(10, 20, Colors::colors, Method::best, "twin", "A");
    auto second =
        SmartPDFSqueezeMode::create(30, 40, Colors::graytones, Method::original, "twin", "B");
    setSqueezeModes({first, second});
    // Compared by address, because == on modes looks at ids and would be true for either twin.
    EXPECT_EQ(squeezeMode("twin").get(), first.get());
    // A replaced list has no fallback to the presets.
    EXPECT_EQ(squeezeMode("medium"), nullptr);

    // An empty list is a valid state and is not refilled with presets.
    setSqueezeModes({});
    EXPECT_TRUE(squeezeModes().empty());
    EXPECT_EQ(squeezeMode("twin"), nullptr);
}

TEST_F(SqueezeModeList, ModifyInPlaceAndSharedEdits) {
    // Starting from strong, medium, low, this leaves medium, low, mine. The size stays 3, so the
    // ids at both ends are checked as well.
    modifySqueezeModes([](SmartPDFSqueezeModeList& modes) {
        modes.erase(modes.begin());
        modes.push_back(
            SmartPDFSqueezeMode::create(600, 90, Colors::colors, Method::best, "mine", "Mine"));
    });
    SmartPDFSqueezeModeList modes = squeezeModes();
    ASSERT_EQ(modes.size(), 3u);
    EXPECT_EQ(modes[0]->id(), "medium");
    EXPECT_EQ(modes[2]->id(), "mine");

    // Everyone who holds a mode sees an edit of it.
    SmartPDFSqueezeModePtr held = squeezeMode("mine");
    // The list entry and the earlier lookup point to one object, so 450 replaces 600 for both.
    squeezeModes()[2]->setDpi(450);
    EXPECT_EQ(held->dpi(), 450);
}

TEST(SqueezeMode, EqualExactlyWhenIdsAreEqual) {
    auto a = SmartPDFSqueezeMode::create(72, 25, Colors::colors, Method::best, "x", "One");
    auto b = SmartPDFSqueezeMode::create(300, 75, Colors::blackAndWhite, Method::original, "x",
                                         "Other");
    auto c = SmartPDFSqueezeMode::create(72, 25, Colors::colors, Method::best, "y", "One");
    // Even between pointers, == compares ids and not addresses: a and b are separate objects with
    // different settings, yet equal.
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(*a == *b);
    EXPECT_FALSE(a == c);
    EXPECT_TRUE(a != c);
    // Null equals only null, and comparing with it must not read an id through it.
    SmartPDFSqueezeModePtr none;
    EXPECT_FALSE(a == none);
    EXPECT_TRUE(none == SmartPDFSqueezeModePtr());
    EXPECT_TRUE(none == nullptr);

    SmartPDFSqueezeModeList list{c, b};
    // std::find relies on the same ==, so searching for a stops at b, index 1, which shares the id
    // "x".
    EXPECT_EQ(std::find(list.begin(), list.end(), a) - list.begin(), 1);
    // The hash has to agree with ==. If it used the address or the dpi, a and b could land in
    // different buckets and both be kept, giving 3 instead of 2.
    std::unordered_set<SmartPDFSqueezeModePtr, SmartPDFSqueezeModeHash> set{a, b, c};
    EXPECT_EQ(set.size(), 2u);
}

TEST(SqueezeMode, DefaultModesAreNewObjectsEveryCall) {
    SmartPDFSqueezeModeList first = defaultSqueezeModes();
    SmartPDFSqueezeModeList second = defaultSqueezeModes();
    ASSERT_EQ(first.size(), 3u);
    ASSERT_EQ(second.size(), 3u);
    // Equal by id but at different addresses: == alone could not show that the objects are new.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(first[i] == second[i]);
        EXPECT_NE(first[i].get(), second[i].get());
    }
    // If both calls handed out the same objects, this edit would change the defaults for every
    // later caller.
    first[1]->setDpi(1);
    first[1]->setTitle("Changed");
    EXPECT_EQ(second[1]->dpi(), 144);
    EXPECT_EQ(second[1]->title(), "Medium Compression");
}

TEST(SqueezeMode, EditChangesSeveralFieldsAtOnce) {
    auto mode = SmartPDFSqueezeMode::create(72, 25, Colors::colors, Method::best, "e", "E");
    // The callback works on a set of values that is written back to the mode; the id "e" stays as
    // it was.
    mode->edit([](SmartPDFSqueezeMode::Values& v) {
        v.dpi = 200;
        v.quality = 60;
        v.title = "Edited";
        v.colors = Colors::graytones;
        v.method = Method::original;
    });
    expectMode(mode, "e", "Edited", 200, 60, Colors::graytones, Method::original);
    mode->setColors(Colors::blackAndWhite);
    mode->setMethod(Method::best);
    mode->setQuality(10);
    // One call returns the fields together, so the three setters above can be checked on a single
    // snapshot.
    SmartPDFSqueezeMode::Values v = mode->values();
    EXPECT_EQ(v.colors, Colors::blackAndWhite);
    EXPECT_EQ(v.method, Method::best);
    EXPECT_EQ(v.quality, 10);
}

TEST(SqueezeModeEnums, RawValuesRoundTripAndUnknownTextsGiveNothing) {
    // These texts are what the JSON form stores, so each enumerator must be found again from its
    // own text.
    for (Colors c : allSqueezeColors) EXPECT_EQ(squeezeColorsFromRawValue(rawValue(c)), c);
    for (Method m : allSqueezeMethods) EXPECT_EQ(squeezeMethodFromRawValue(rawValue(m)), m);
    for (SmartPDFSqueezePresetModes p : allSqueezePresetModes)
        EXPECT_EQ(squeezePresetFromRawValue(rawValue(p)), p);
    EXPECT_EQ(rawValue(Colors::blackAndWhite), "blackAndWhite");
    EXPECT_EQ(rawValue(Colors::graytones), "graytones");
    // Matching is case-sensitive, and an unknown or empty text gives nullopt instead of a default
    // enumerator.
    EXPECT_EQ(squeezeColorsFromRawValue("blackandwhite"), std::nullopt);
    EXPECT_EQ(squeezeMethodFromRawValue(""), std::nullopt);
    EXPECT_EQ(squeezePresetFromRawValue("Strong"), std::nullopt);
}

// ---- JSON form ----

TEST(SqueezeModeJson, EncodesAllSixKeysAndReadsThemBack) {
    // Colors and method differ from the helper's defaults, so a decoder that ignored these keys
    // would be noticed.
    auto mode = SmartPDFSqueezeMode::create(144, 50, Colors::blackAndWhite, Method::original,
                                            "medium", "Medium Compression");
    nlohmann::json json = mode->toJson();
    // Comparing parsed values leaves key order and spacing out of the check.
    EXPECT_EQ(json, nlohmann::json::parse(R"({"id":"medium","title":"Medium Compression",
        "dpi":144,"quality":50,"colors":"blackAndWhite","method":"original"})"));
    EXPECT_NE(json.dump().find(R"("method":"original")"), std::string::npos);

    auto decoded = SmartPDFSqueezeMode::fromJson(json);
    expectMode(decoded, "medium", "Medium Compression", 144, 50, Colors::blackAndWhite,
               Method::original);
}

TEST(SqueezeModeJson, ReadsTheSavedPresetFormAndIgnoresOtherKeys) {
    auto mode = SmartPDFSqueezeMode::fromJson(nlohmann::json::parse(
        R"({"id":"medium","title":"Medium Compression","dpi":144,"quality":50,)"
        R"("colors":"colors","method":"best","extra":[1,2],"dpi2":"x"})"));
    expectMode(mode, "medium", "Medium Compression", 144, 50);
    // A whole number written with a fraction part is still a whole number.
    auto whole = SmartPDFSqueezeMode::fromJson(nlohmann::json::parse(
        R"({"id":"a","title":"t","dpi":300.0,"quality":75,"colors":"colors","method":"best"})"));
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->dpi(), 300);
}

struct BadMode {
    const char* name;
    const char* json;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BadMode.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const BadMode& mode, std::ostream* os) {
    *os << mode.name;
}

class SqueezeModeJsonRejects : public ::testing::TestWithParam<BadMode> {};

TEST_P(SqueezeModeJsonRejects, TheObject) {
    // Each text is well-formed JSON, so parse succeeds and the refusal comes from fromJson, which
    // must also give a reason.
    QString error;
    EXPECT_EQ(SmartPDFSqueezeMode::fromJson(nlohmann::json::parse(GetParam().json), &error),
              nullptr);
    EXPECT_FALSE(error.isEmpty());
}

// Each object breaks one rule and is otherwise valid, so a refusal points to that rule. For
// instance 72.5 is refused although 300.0 is accepted elsewhere, and 99999999999 is a whole number
// but exceeds the int maximum of 2147483647. The name becomes part of the test name, so it may
// hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, SqueezeModeJsonRejects,
    ::testing::Values(
        BadMode{"MissingMethod",
                R"({"id":"a","title":"t","dpi":72,"quality":25,"colors":"colors"})"},
        BadMode{"MissingId",
                R"({"title":"t","dpi":72,"quality":25,"colors":"colors","method":"best"})"},
        BadMode{"UnknownColors", R"({"id":"a","title":"t","dpi":72,"quality":25,)"
                                 R"("colors":"sepia","method":"best"})"},
        BadMode{"UnknownMethod", R"({"id":"a","title":"t","dpi":72,"quality":25,)"
                                 R"("colors":"colors","method":"Best"})"},
        BadMode{"FractionDpi", R"({"id":"a","title":"t","dpi":72.5,"quality":25,)"
                               R"("colors":"colors","method":"best"})"},
        BadMode{"TextQuality", R"({"id":"a","title":"t","dpi":72,"quality":"25",)"
                               R"("colors":"colors","method":"best"})"},
        BadMode{"NullTitle", R"({"id":"a","title":null,"dpi":72,"quality":25,)"
                             R"("colors":"colors","method":"best"})"},
        BadMode{"NumberId", R"({"id":1,"title":"t","dpi":72,"quality":25,)"
                            R"("colors":"colors","method":"best"})"},
        BadMode{"DpiBeyondInteger", R"({"id":"a","title":"t","dpi":99999999999,)"
                                    R"("quality":25,"colors":"colors","method":"best"})"},
        BadMode{"NotAnObject", R"(["id","a"])"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SqueezeModeJson, ListRoundTripsInOrder) {
    SmartPDFSqueezeModeList modes = defaultSqueezeModes();
    // The title holds quotes and a non-ASCII letter, so escaping and UTF-8 must both survive the
    // round trip.
    modes.push_back(SmartPDFSqueezeMode::create(96, 33, Colors::graytones, Method::original,
                                                "0F5C2E0A-1111-4222-8333-944455556666",
                                                "Mein Modus \"ü\""));
    auto decoded = squeezeModesFromJsonData(squeezeModesJsonData(modes));
    ASSERT_TRUE(decoded.has_value());
    ASSERT_EQ(decoded->size(), 4u);
    for (size_t i = 0; i < modes.size(); ++i) {
        SmartPDFSqueezeMode::Values want = modes[i]->values();
        // The temporary byte arrays live until the end of this full expression, which keeps the
        // pointers valid during the call.
        expectMode((*decoded)[i], modes[i]->id().toUtf8().constData(),
                   want.title.toUtf8().constData(), want.dpi, want.quality, want.colors,
                   want.method);
    }
    // An empty array is a successful result with no modes, distinct from the nullopt of a failure.
    auto empty = squeezeModesFromJsonData("[]");
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());
}

TEST(SqueezeModeJson, ListFailsAsAWholeWhenOneElementFails) {
    const char* good = R"({"id":"a","title":"t","dpi":72,"quality":25,"colors":"colors",)"
                       R"("method":"best"})";
    const char* bad = R"({"id":"b","title":"t","dpi":72,"quality":25,"colors":"colors"})";
    QString error;
    // The good element at index 0 is dropped along with the bad one, and the message must carry
    // the zero-based index of the culprit, 1.
    EXPECT_EQ(squeezeModesFromJsonData(QByteArray("[") + good + "," + bad + "]", &error),
              std::nullopt);
    EXPECT_TRUE(error.contains("1")) << error.toStdString();
    // Covers text that does not parse, JSON that is not an array, and arrays whose element is not
    // an object. The error argument may be left out.
    for (const char* data : {"", "not json", "{}", "null", "[1]", "[null]"})
        EXPECT_EQ(squeezeModesFromJsonData(data), std::nullopt) << data;
}
