/*
 * Checks the application's string table: looking up translations, falling back to the key,
 * choosing a language from a locale and keeping the old table when a load fails. The cases share
 * one global table, which the fixture sets to German before each of them and back to the base
 * language afterwards. The last case reads the translation files themselves and compares their
 * keys across languages.
 */
#include "Platform/StringTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using Platform::StringTable;

namespace {

class StringTableTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(table().load("de")); }
    // The table is global to the process, so a language left loaded here would leak into other
    // tests.
    void TearDown() override { table().load(StringTable::baseLanguage); }
    static StringTable& table() { return StringTable::main(); }
};

TEST_F(StringTableTest, AnswersEntriesAndTellsMissingKeys) {
    EXPECT_EQ(table().language(), "de");
    EXPECT_EQ(table().lookup("Strong Compression"), QString("Starke Kompression"));
    EXPECT_EQ(table().text("Strong Compression"), "Starke Kompression");
    EXPECT_FALSE(table().lookup("No such text").has_value());
    // text() answers a missing key with the key itself, while lookup() tells the caller that it is
    // missing.
    EXPECT_EQ(table().text("No such text"), "No such text");
    EXPECT_FALSE(table().lookup("").has_value());
    // Installed in the application: Qt's own look-up with the table's context sees it.
    EXPECT_EQ(QCoreApplication::translate(StringTable::context, "English"), "Englisch");
}

TEST_F(StringTableTest, UnloadedTableAnswersNothing) {
    table().unload();
    EXPECT_TRUE(table().language().isEmpty());
    EXPECT_FALSE(table().lookup("English").has_value());
    EXPECT_EQ(table().text("English"), "English");
    // Unloading must also take the translator out of the application, or Qt's own look-up would
    // still answer in German.
    EXPECT_EQ(QCoreApplication::translate(StringTable::context, "English"), "English");
}

TEST_F(StringTableTest, LocaleChoosesItsLanguageOrTheBase) {
    struct Case {
        const char* locale;
        const char* language;
    };
    // The region is ignored, so de_AT gives de, and a locale without a table of its own falls back
    // to en.
    for (const Case& c : {Case{"de_AT", "de"}, Case{"de_DE", "de"}, Case{"en_GB", "en"},
                          Case{"fr_FR", "en"}, Case{"C", "en"}}) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(table().loadForLocale(QLocale(c.locale)), c.language);
        EXPECT_EQ(table().language(), c.language);
    }
    EXPECT_EQ(table().text("English"), "English");
}

TEST_F(StringTableTest, UnknownLanguageKeepsTheLoadedTable) {
    // A failed load must leave the current table in place, so that the interface doesn't lose its
    // texts.
    EXPECT_FALSE(table().load("xx"));
    EXPECT_EQ(table().language(), "de");
    EXPECT_EQ(table().text("English"), "Englisch");
}

// Every language's table holds every key of the base language, translated, and answers it.
TEST_F(StringTableTest, ShippedTablesAreComplete) {
    EXPECT_EQ(StringTable::availableLanguages(), (QStringList{"en", "de"}));
    const QDir folder(QDir::cleanPath(QStringLiteral(QUILLO_TEST_FIXTURES "/../../resources/translations")));
    QMap<QString, QStringList> keysByLanguage;
    for (const QString& language : StringTable::availableLanguages()) {
        QFile file(folder.filePath("quillo_" + language + ".ts"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        QXmlStreamReader xml(&file);
        QStringList keys;
        QString source;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement) continue;
            if (xml.name() == u"name") {
                EXPECT_EQ(xml.readElementText(), StringTable::context);
            } else if (xml.name() == u"source") {
                // Kept so that the checks on the translation that follows can name the entry they
                // failed on.
                source = xml.readElementText();
                keys.append(source);
            } else if (xml.name() == u"translation") {
                // Qt's translation files mark entries that aren't ready with a type attribute,
                // such as "unfinished".
                EXPECT_FALSE(xml.attributes().hasAttribute("type")) << "unfinished: " << source.toStdString();
                EXPECT_FALSE(xml.readElementText().isEmpty()) << source.toStdString();
            }
        }
        // The loop also ends at malformed XML, so without this check a broken file would pass with
        // the keys read so far.
        ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        ASSERT_TRUE(table().load(language));
        for (const QString& key : keys) EXPECT_TRUE(table().lookup(key).has_value()) << key.toStdString();
        // Sorted, so that tables may list their entries in different orders and still compare
        // equal.
        keys.sort();
        keysByLanguage.insert(language, keys);
    }
    // Without this, files in which no keys were found would compare equal and pass.
    ASSERT_FALSE(keysByLanguage.value("en").isEmpty());
    for (auto it = keysByLanguage.cbegin(); it != keysByLanguage.cend(); ++it)
        EXPECT_EQ(it.value(), keysByLanguage.value("en")) << "keys of " << it.key().toStdString();
}

}  // namespace
