/*
 * Checks how start-up fills the settings store and the global list of squeeze modes, and how that
 * list is saved. A typical test puts a value in the store, calls start(), which reopens the same
 * file and runs setupDefaults(), and then looks at the global list and the warnings logged. A
 * readable stored list replaces the presets whole; an unreadable one changes nothing. The mode
 * list and the log belong to the process, so the fixture restores the one and leaves the other
 * after each test.
 */
#include "Kit/Settings.h"

#include "Kit/VyrLog.h"
#include "LocalizationFixture.h"
#include "Platform/SettingsKeys.h"
#include "Platform/UserDefaults.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <mutex>

namespace {

namespace Key = Platform::SettingsKey;

// Records log calls for later checks. Writing and reading both take the mutex, so a call from
// another thread cannot disturb a reader. The function name is copied into a std::string, so a
// line does not depend on how long the caller's pointer lives.
struct LogProbe : VyrLogHandler {
    void logLevel(unsigned level, const char*, const char* function, unsigned, int,
                  const QString& message) override {
        std::lock_guard lock(mutex);
        lines.push_back({level, function, message});
    }
    struct Line {
        unsigned level;
        std::string function;
        QString message;
    };
    std::mutex mutex;
    std::vector<Line> lines;
};

// Keeps the order of the list, so one comparison checks both which modes are there and how they
// are sorted.
QStringList idsOf(const SmartPDFSqueezeModeList& modes) {
    QStringList ids;
    for (const auto& mode : modes) ids << mode->id();
    return ids;
}

// A single mode as a bare JSON object; the brackets that make it a list are added where it is
// used.
const QByteArray kUserMode =
    R"({"id":"C0FFEE00-0000-4000-8000-000000000001","title":"Fax","dpi":200,"quality":40,"colors":"graytones","method":"best"})";

// Each "start" is a new store over the same file and a fresh global mode list, as in a new
// process; the German table is loaded throughout.
class SettingsTest : public GermanTableTest {
protected:
    // The order matters: the German table must be loaded before start() builds the presets with
    // their titles, and the probe must be in place to catch what start() logs.
    void SetUp() override {
        GermanTableTest::SetUp();
        probe = std::make_shared<LogProbe>();
        VyrLog::sharedObject().addLogHandler(probe);
        start();
    }
    void TearDown() override {
        VyrLog::sharedObject().removeLogHandler(probe.get());
        setSqueezeModes(defaultSqueezeModes());
        GermanTableTest::TearDown();
    }
    void start() {
        // Assigning alone would build the new store while the old one still exists; the reset
        // keeps two stores from being open on one file.
        store.reset();
        // The subfolder does not exist in a new temporary folder, so the store has to create it
        // when it writes.
        store = std::make_unique<Platform::UserDefaults>(dir.filePath("Quillo/Quillo.conf"));
        // Without this, a list left from the previous start would look as if setupDefaults() had
        // loaded it.
        setSqueezeModes(defaultSqueezeModes());
        Settings::setupDefaults(*store);
    }
    void writeStored(const QVariant& value) {
        store->setObject(value, Key::SqueezeModeDefinitions);
        // The value must be on disk, since start() reads it through a new store.
        ASSERT_TRUE(store->synchronize());
    }
    // Returns copies, taken under the lock. The probe is not emptied by start(), so the warnings
    // of a test add up over its starts.
    std::vector<LogProbe::Line> warnings() {
        std::lock_guard lock(probe->mutex);
        std::vector<LogProbe::Line> found;
        for (const auto& line : probe->lines)
            if (line.level == VyrLogLevelWarning) found.push_back(line);
        return found;
    }

    QTemporaryDir dir;
    std::unique_ptr<Platform::UserDefaults> store;
    std::shared_ptr<LogProbe> probe;
};

TEST_F(SettingsTest, FirstStartRegistersFourValuesAndKeepsThePresets) {
    EXPECT_EQ(store->boolValue(Key::SidebarVisible), true);
    EXPECT_EQ(store->boolValue(Key::VisionBest), true);
    EXPECT_EQ(store->boolValue(Key::VisionLangCorrection), false);
    EXPECT_EQ(store->boolValue(Key::SqueezeAlwaysBest), true);
    EXPECT_FALSE(store->contains(Key::SqueezeMode));
    EXPECT_EQ(store->registeredDefaults().size(), 4);
    EXPECT_EQ(idsOf(squeezeModes()), (QStringList{"strong", "medium", "low"}));
    EXPECT_EQ(squeezeModes()[0]->title(), "Starke Kompression");
    EXPECT_TRUE(warnings().empty());
}

TEST_F(SettingsTest, RegisteredValuesAreNotPersistentAndTheUsersWin) {
    store->setBool(false, Key::SidebarVisible);
    ASSERT_TRUE(store->synchronize());
    start();
    // After the restart the default is still true and the user's false wins over it. The last
    // check shows that the other registered values never reached the file.
    EXPECT_EQ(store->registeredDefaults().value(Key::SidebarVisible), QVariant(true));
    EXPECT_FALSE(store->boolForKey(Key::SidebarVisible));
    EXPECT_EQ(store->persistentDomain().keys(), QStringList{Key::SidebarVisible});
}

TEST_F(SettingsTest, StoredListsReplaceThePresetsExactly) {
    struct Case {
        const char* name;
        QByteArray json;
        QStringList ids;
    };
    // An empty array is a valid list and leaves no modes at all; it does not bring the presets
    // back.
    const Case cases[] = {
        {"empty array", "[]", {}},
        {"one user mode", "[" + kUserMode + "]", {"C0FFEE00-0000-4000-8000-000000000001"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeStored(c.json);
        start();
        EXPECT_EQ(idsOf(squeezeModes()), c.ids);
        EXPECT_TRUE(warnings().empty());
    }
    // Reads what the last case left in the global list, so the case with a mode must stay last:
    // after the empty array there is no first element.
    EXPECT_EQ(squeezeModes()[0]->dpi(), 200);
    EXPECT_EQ(squeezeModes()[0]->colors(), SmartPDFSqueezeColors::graytones);
}

TEST_F(SettingsTest, ABadStoredListIsLoggedAndLeftAlone) {
    // The first entry is complete and the second has no quality: one bad entry makes the whole
    // list unreadable.
    const QByteArray lacksQuality =
        R"([{"id":"strong","title":"A","dpi":72,"quality":25,"colors":"colors","method":"best"},)"
        R"({"id":"x","title":"B","dpi":96,"colors":"colors","method":"best"}])";
    writeStored(lacksQuality);
    start();
    EXPECT_EQ(idsOf(squeezeModes()), (QStringList{"strong", "medium", "low"}));
    // The good entry also has the id "strong", but the title "A". The preset's title therefore
    // proves that the list was not taken over in part.
    EXPECT_EQ(squeezeModes()[0]->title(), "Starke Kompression");
    const auto found = warnings();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].function, "setupDefaults()");
    EXPECT_TRUE(found[0].message.startsWith("Squeeze mode read error: ")) << found[0].message.toStdString();
    // The stored bytes stay as they were; the presets in use are not written over them.
    EXPECT_EQ(store->dataValue(Key::SqueezeModeDefinitions), lacksQuality);
}

TEST_F(SettingsTest, AStoredValueThatIsNotDataIsIgnoredQuietly) {
    // The same characters as a valid empty list, but stored as text. Had they been read, the list
    // would be empty instead of holding the three presets.
    writeStored(QString("[]"));
    start();
    EXPECT_EQ(squeezeModes().size(), 3u);
    EXPECT_TRUE(warnings().empty());
}

TEST_F(SettingsTest, TwoSavedModesComeBackAtTheNextStart) {
    // The two modes differ in every value, so values mixed up between them would show.
    auto first = SmartPDFSqueezeMode::create(96, 30, SmartPDFSqueezeColors::colors,
                                             SmartPDFSqueezeMethod::best, "one", "Erste");
    auto second = SmartPDFSqueezeMode::create(600, 90, SmartPDFSqueezeColors::blackAndWhite,
                                              SmartPDFSqueezeMethod::original, "two", "Zweite");
    setSqueezeModes({first, second});
    Settings::storeSqueezeModes(squeezeModes(), *store);
    // Stored as compact JSON data.
    EXPECT_FALSE(store->dataValue(Key::SqueezeModeDefinitions)->contains('\n'));

    start();
    const SmartPDFSqueezeModeList modes = squeezeModes();
    ASSERT_EQ(idsOf(modes), (QStringList{"one", "two"}));
    EXPECT_EQ(modes[0]->title(), "Erste");
    EXPECT_EQ(modes[0]->dpi(), 96);
    EXPECT_EQ(modes[0]->quality(), 30);
    EXPECT_EQ(modes[1]->title(), "Zweite");
    EXPECT_EQ(modes[1]->dpi(), 600);
    EXPECT_EQ(modes[1]->quality(), 90);
    EXPECT_EQ(modes[1]->colors(), SmartPDFSqueezeColors::blackAndWhite);
    EXPECT_EQ(modes[1]->method(), SmartPDFSqueezeMethod::original);
    EXPECT_TRUE(warnings().empty());
}

TEST_F(SettingsTest, TheGlobalListIsWhatIsSaved) {
    setSqueezeModes({});
    // The presets are passed, yet "[]" is stored: the function saves the global list, not its
    // argument.
    Settings::storeSqueezeModes(defaultSqueezeModes(), *store);
    EXPECT_EQ(store->dataValue(Key::SqueezeModeDefinitions), QByteArray("[]"));
}

TEST_F(SettingsTest, AListThatCannotBeWrittenIsReported) {
    // A save that works comes first and must log nothing, so the single warning counted below
    // belongs to the second.
    Settings::storeSqueezeModes(squeezeModes(), *store);
    QTemporaryDir other;
    // No folder can be made where a file has its name. This fails for any user, while a folder
    // without write permission would not stop root.
    QFile blocker(other.filePath("Quillo"));  // a file where the folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Platform::UserDefaults unwritable(other.filePath("Quillo/Quillo.conf"));
    Settings::storeSqueezeModes(squeezeModes(), unwritable);
    const auto found = warnings();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].function, "storeSqueezeModes(modes:)");
    EXPECT_TRUE(found[0].message.startsWith("Squeeze mode write error: "));
}

}  // namespace
