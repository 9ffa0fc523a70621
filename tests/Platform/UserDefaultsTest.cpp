/*
 * Checks the settings store against files in a temporary folder: values are written through one
 * store, saved with synchronize and read back through a new store on the same path. The tests
 * cover types and their conversion, registered fallback values, the property list output, change
 * notifications and use from several threads. The last test runs in a process of its own, because
 * it needs the shared store and notification centre while that process is exiting.
 */
#include "Platform/UserDefaults.h"

#include "Platform/NotificationCenter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <vector>

using Platform::UserDefaults;

namespace {

class UserDefaultsTest : public ::testing::Test {
protected:
    // Neither nested nor Quillo exists when a test starts, so saving has to create the folders on
    // the way.
    QString path() const { return dir.filePath("nested/Quillo/Quillo.conf"); }
    // Each call makes a separate store on the same path, which is how the tests imitate a restart.
    std::unique_ptr<UserDefaults> open() const { return std::make_unique<UserDefaults>(path()); }

    QTemporaryDir dir;
};

TEST(UserDefaultsStandard, LivesInTheConfigFolderOfThisRun) {
    // The test main points XDG_CONFIG_HOME at a folder of its own.
    const QString home = qEnvironmentVariable("XDG_CONFIG_HOME");
    ASSERT_FALSE(home.isEmpty());
    EXPECT_EQ(UserDefaults::standardFilePath(), QDir(home).filePath("Quillo/Quillo.conf"));
    EXPECT_EQ(UserDefaults::standard().filePath(), UserDefaults::standardFilePath());
}

TEST_F(UserDefaultsTest, AbsentKeysAreToldFromPresentOnes) {
    auto store = open();
    EXPECT_FALSE(store->object("missing").has_value());
    EXPECT_FALSE(store->boolValue("missing").has_value());
    EXPECT_FALSE(store->integerValue("missing").has_value());
    EXPECT_FALSE(store->stringValue("missing").has_value());
    EXPECT_FALSE(store->dataValue("missing").has_value());
    EXPECT_FALSE(store->boolForKey("missing"));
    EXPECT_EQ(store->integerForKey("missing"), 0);
    // The ForKey readers have no way to say "absent" and fall back to false, 0 or a null string;
    // the Value readers above return an empty optional instead.
    EXPECT_TRUE(store->stringForKey("missing").isNull());

    store->setBool(false, "off");
    store->setInteger(0, "zero");
    store->setString("", "empty");
    ASSERT_TRUE(store->boolValue("off").has_value());
    EXPECT_FALSE(*store->boolValue("off"));
    EXPECT_EQ(store->integerValue("zero"), 0);
    EXPECT_EQ(store->stringValue("empty"), QString());
}

// Each value must come back with its type after the store is opened again from its file.
TEST_F(UserDefaultsTest, ValuesKeepTheirTypeAcrossRestarts) {
    const QByteArray json = R"([{"id":"a","title":"@x, y"}])";
    {
        // The inner block destroys the first store before the second one opens the file.
        auto store = open();
        store->setBool(true, "flag");
        store->setBool(false, "off");
        store->setInteger(-42, "count");
        // 2 to the power of 40 is 1099511627776, too large for 32 bits, so a store that narrowed
        // integers would fail here.
        store->setInteger(1LL << 40, "big");
        store->setDouble(0.25, "ratio");
        store->setString("eng+deu", "languages");
        // This text looks like a typed value as settings files write it. It must come back as a
        // string and not turn into a bool.
        store->setString("@Bool(true)", "tricky");
        store->setString("a, b, c", "commas");
        store->setData(json, "blob");
        ASSERT_TRUE(store->synchronize());
    }
    ASSERT_TRUE(QFile::exists(path()));
    auto store = open();
    EXPECT_EQ(store->object("flag")->typeId(), QMetaType::Bool);
    EXPECT_TRUE(store->boolForKey("flag"));
    EXPECT_EQ(store->object("off")->typeId(), QMetaType::Bool);
    EXPECT_FALSE(*store->boolValue("off"));
    EXPECT_EQ(store->integerValue("count"), -42);
    EXPECT_EQ(store->integerValue("big"), 1LL << 40);
    EXPECT_EQ(store->doubleValue("ratio"), 0.25);
    EXPECT_EQ(store->stringValue("languages"), QString("eng+deu"));
    EXPECT_EQ(store->object("tricky")->typeId(), QMetaType::QString);
    EXPECT_EQ(store->stringValue("tricky"), QString("@Bool(true)"));
    EXPECT_EQ(store->stringValue("commas"), QString("a, b, c"));
    EXPECT_EQ(store->dataValue("blob"), json);
    // Text and data do not convert into each other, unlike numbers, bools and text, which do in
    // part.
    EXPECT_FALSE(store->stringValue("blob").has_value()) << "data is not text";
    EXPECT_FALSE(store->dataValue("languages").has_value()) << "text is not data";
}

// A file from an earlier run, never opened in this process (Qt keeps parsed files cached).
TEST_F(UserDefaultsTest, ReadsTheFileOfAnEarlierRun) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path()).absolutePath()));
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The marked lines must come back as bool, integer and double, and the unmarked languages line
    // as text. The handEdited line has no mark either, yet reading it as a bool has to give true.
    file.write("[General]\n"
               "SidebarVisible=@@Bool(false)\n"
               "OCREngine=@@Int(1)\n"
               "ratio=@@Real(0.5)\n"
               "languages=eng+deu\n"
               "handEdited=true\n"
               "SqueezeModeDefinitions=@ByteArray([])\n");
    file.close();
    auto store = open();
    EXPECT_EQ(store->object("SidebarVisible"), QVariant(false));
    EXPECT_EQ(store->object("OCREngine"), QVariant(qlonglong(1)));
    EXPECT_EQ(store->object("ratio"), QVariant(0.5));
    EXPECT_EQ(store->object("languages"), QVariant(QString("eng+deu")));
    EXPECT_EQ(store->boolValue("handEdited"), true);
    EXPECT_EQ(store->dataValue("SqueezeModeDefinitions"), QByteArray("[]"));
}

TEST_F(UserDefaultsTest, TypedReadsConvertLikeThePlatform) {
    auto store = open();
    // An empty optional means the read must refuse the value, which is different from giving false
    // or 0.
    struct Case {
        QVariant value;
        std::optional<bool> asBool;
        std::optional<qint64> asInteger;
        std::optional<QString> asString;
    };
    // 2.75 is cut to 2, not rounded to 3, and is true because it is not zero. " 7 " reads as 7
    // despite its spaces, while its text keeps them. "YES" is a bool but no integer, and bytes
    // convert to none of the three.
    const std::vector<Case> cases = {
        {QVariant(true), true, 1, QString("1")},
        {QVariant(qint64(0)), false, 0, QString("0")},
        {QVariant(2.75), true, 2, QString("2.75")},
        {QVariant(QString("YES")), true, std::nullopt, QString("YES")},
        {QVariant(QString("false")), false, std::nullopt, QString("false")},
        {QVariant(QString(" 7 ")), true, 7, QString(" 7 ")},
        {QVariant(QString("abc")), std::nullopt, std::nullopt, QString("abc")},
        {QVariant(QByteArray("x")), std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        // The same key is used for each case, so a new value also has to replace one of another
        // type.
        store->setObject(c.value, "k");
        // The checks below fail at the same lines for each case; the trace adds the value that was
        // being read.
        SCOPED_TRACE(c.value.toString().toStdString());
        EXPECT_EQ(store->boolValue("k"), c.asBool);
        EXPECT_EQ(store->integerValue("k"), c.asInteger);
        EXPECT_EQ(store->stringValue("k"), c.asString);
    }
}

TEST_F(UserDefaultsTest, RegisteredValuesAreReadButNeverWritten) {
    {
        auto store = open();
        // Registered values form a layer beneath the stored ones. SidebarVisible goes from true
        // (registered) to false (stored) and back to true once the stored value is removed.
        store->registerDefaults({{"SidebarVisible", true}, {"VisionLangCorrection", false}});
        EXPECT_TRUE(store->boolForKey("SidebarVisible"));
        ASSERT_TRUE(store->boolValue("VisionLangCorrection").has_value());
        store->setBool(false, "SidebarVisible");  // the user's value wins
        EXPECT_FALSE(store->boolForKey("SidebarVisible"));
        store->removeObject("SidebarVisible");    // and removing it shows the registered one again
        EXPECT_TRUE(store->boolForKey("SidebarVisible"));
        store->setInteger(3, "other");
        ASSERT_TRUE(store->synchronize());
    }
    auto store = open();
    EXPECT_FALSE(store->contains("SidebarVisible"));
    EXPECT_FALSE(store->contains("VisionLangCorrection"));
    // The new store registers nothing, so a registered value that had leaked into the file would
    // show up here beside the one key that was set.
    EXPECT_EQ(store->persistentDomain().keys(), QStringList{"other"});
}

TEST_F(UserDefaultsTest, SynchronizeReportsAnUnwritableFile) {
    // A plain file named nested makes it impossible to create nested/Quillo. Unlike permission
    // bits, this also stops a run as root.
    QFile blocker(dir.filePath("nested"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));  // a file where the folder should be
    blocker.close();
    auto store = open();
    store->setBool(true, "flag");
    EXPECT_FALSE(store->synchronize());
}

TEST_F(UserDefaultsTest, DictionaryRepresentationIsAnXmlPropertyList) {
    auto store = open();
    store->registerDefaults({{"SidebarVisible", true}, {"VisionBest", true}});
    store->setBool(false, "SidebarVisible");
    store->setInteger(2, "OCREngine");
    store->setString("a<b & \"c\"", "title");
    // The explicit length is needed because the first byte is zero, where a plain C string would
    // end. The two bytes are AAE= in Base64, as expected below.
    store->setData(QByteArray("\x00\x01", 2), "blob");

    const QVariantMap all = store->dictionaryRepresentation();
    EXPECT_EQ(all.value("SidebarVisible"), QVariant(false));
    EXPECT_EQ(all.value("VisionBest"), QVariant(true));

    const QString xml = QString::fromUtf8(store->dictionaryRepresentationXML());
    EXPECT_TRUE(xml.contains("<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\""));
    EXPECT_TRUE(xml.contains("<plist version=\"1.0\">"));
    // Keys come in code point order, capitals before small letters, so blob follows VisionBest.
    // Stored and registered values are merged, and the stored false hides the registered true for
    // SidebarVisible.
    const QString expectedDict =
        "<dict>\n"
        "\t\t<key>OCREngine</key>\n\t\t<integer>2</integer>\n"
        "\t\t<key>SidebarVisible</key>\n\t\t<false/>\n"
        "\t\t<key>VisionBest</key>\n\t\t<true/>\n"
        "\t\t<key>blob</key>\n\t\t<data>AAE=</data>\n"
        "\t\t<key>title</key>\n\t\t<string>a&lt;b &amp; &quot;c&quot;</string>\n"
        "\t</dict>";
    EXPECT_TRUE(xml.contains(expectedDict)) << xml.toStdString();
}

TEST_F(UserDefaultsTest, EveryChangeIsPostedWhoeverMakesIt) {
    auto store = open();
    UserDefaults other(dir.filePath("other.conf"));
    int seen = 0;
    auto& centre = Platform::NotificationCenter::defaultCenter();
    // The observer names this store as the sender, which is what keeps changes in the other store
    // out of the count.
    const auto id = centre.addObserver(UserDefaults::didChangeNotification, store.get(),
                                       [&](const Platform::Notification&) { ++seen; });
    store->setBool(true, "a");
    store->removeObject("a");
    store->registerDefaults({{"b", 1}});
    other.setBool(true, "a");  // another store's change is not this one's
    // One each for setting, removing and registering.
    EXPECT_EQ(seen, 3);

    std::unique_ptr<QThread> writer(QThread::create([&] { store->setString("x", "c"); }));
    writer->start();
    // When wait returns the value is set, but the notification is still queued for this thread, so
    // the count is checked after the events have been processed.
    writer->wait();
    QCoreApplication::processEvents();  // a worker's post reaches the main thread queued
    EXPECT_EQ(seen, 4);
    // The centre is shared by the whole process and the handler refers to a local variable, so it
    // must be removed before the test returns.
    centre.removeObserver(id);
}

// Four readers of 2000 reads each run against 2000 writes that switch between two strings of
// different length. A read that mixed old and new would give a third string and be counted as bad.
TEST_F(UserDefaultsTest, ReadsFromWorkerThreadsSeeWholeValues) {
    auto store = open();
    store->setString("eng", "languages");
    std::atomic<int> bad{0};
    std::vector<std::unique_ptr<QThread>> readers;
    for (int i = 0; i < 4; ++i) {
        readers.emplace_back(QThread::create([&] {
            for (int n = 0; n < 2000; ++n) {
                const QString v = store->stringForKey("languages");
                if (v != "eng" && v != "eng+deu") ++bad;
            }
        }));
        readers.back()->start();
    }
    for (int n = 0; n < 2000; ++n) store->setString(n % 2 ? "eng" : "eng+deu", "languages");
    // The readers use the store and the counter by reference, so they must have ended before
    // either goes out of scope.
    for (auto& t : readers) t->wait();
    EXPECT_EQ(bad.load(), 0);
}

// Threads still at work while the process ends read settings and post notifications: the
// shared store and centre outlive everything that is torn down at exit. (A fresh run of the
// program; the handler registered first runs after everything made later is destroyed.)
[[noreturn]] void useAfterExitBegan() {
    // Exit handlers and the destructors of static objects run in reverse order of registration and
    // construction. Registering before the store and centre are first used here puts this handler
    // after any teardown of theirs.
    std::atexit([] {
        auto& store = UserDefaults::standard();
        const bool kept = store.boolForKey("afterExit");
        int delivered = 0;
        auto& centre = Platform::NotificationCenter::defaultCenter();
        centre.addObserver("AfterExit", nullptr, [&](const Platform::Notification&) { ++delivered; });
        centre.post("AfterExit", nullptr);
        // Ends the process at once, without further handlers. The code is 0 only if the setting
        // was still readable and the notification arrived exactly once.
        std::_Exit(kept && delivered == 1 ? 0 : 1);
    });
    UserDefaults::standard().setBool(true, "afterExit");
    // Like the setting above, this makes sure the object exists before the exit begins, so the
    // handler meets one that has lived through it.
    Platform::NotificationCenter::defaultCenter().post("BeforeExit", nullptr);
    std::exit(3);  // the handler ends the process with its own code
}

TEST(UserDefaultsDeathTest, StoreAndCentreOutliveTheEndOfTheProcess) {
    // In this style the child process starts the test program afresh instead of continuing a fork,
    // so it does not inherit a store or centre made by earlier tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(useAfterExitBegan(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
