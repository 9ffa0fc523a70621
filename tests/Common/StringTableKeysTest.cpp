/*
 * Compares the translation tables with the texts the program uses, by reading the project's files
 * at run time. The keys come from literals in the C++ sources, from the interface files and from
 * the table of window commands, and together they are looked up in the table of every available
 * language. A text added without a translation therefore fails the test. A second test checks the
 * collection from the sources itself, because keys it overlooked would go unreported.
 */
#include "MainWindow/WindowActions.h"
#include "Platform/StringTable.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

// Cleaned of its dots, so that paths made relative to it come out short in the messages.
const QString kProject = QDir::cleanPath(QStringLiteral(QUILLO_TEST_FIXTURES "/../.."));

// A file that cannot be opened gives an empty text, which yields no keys.
QString readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The translated keys of one language's table.
QSet<QString> tableKeys(const QString& language) {
    QFile file(kProject + "/resources/translations/quillo_" + language + ".ts");
    // EXPECT rather than ASSERT, because ASSERT can only be used in a function that returns void.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    QXmlStreamReader xml(&file);
    QSet<QString> keys;
    // Within a message the source comes before its translation, so the last source read is the one
    // that a translation belongs to.
    QString source;
    // atEnd() also becomes true after a parse error, so a damaged file ends the loop too.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == u"source") {
            source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            // The attributes must be read first, because readElementText() moves the reader on to
            // the closing tag.
            const bool unfinished = xml.attributes().value("type") == u"unfinished";
            if (!xml.readElementText().isEmpty() && !unfinished) keys.insert(source);
        }
    }
    return keys;
}

// Turns the spelling in the source into the text at run time, for escaped quotes, line breaks and
// backslashes. A literal written as \"yes\" becomes "yes" with plain quotes.
QString unescape(QString literal) {
    literal.replace(QLatin1String("\\\""), QLatin1String("\""));
    literal.replace(QLatin1String("\\n"), QLatin1String("\n"));
    literal.replace(QLatin1String("\\\\"), QLatin1String("\\"));
    return literal;
}

// Every literal text handed to a look-up in the sources: lc(...), QZLocalize::localize(...),
// QZLocalize::localizedString(...) and the string table's text(...) and lookup(...), the
// literal given plainly or as QStringLiteral / QString::fromUtf8 / fromLatin1 / QLatin1String.
// Each key maps to the first file that uses it.
QMap<QString, QString> sourceKeys() {
    // Matches the name of a look-up with its parenthesis, then an optional string wrapper, then
    // one or more quoted literals as group 1. A variable as first argument does not match. The \b
    // keeps a name such as calc( from being read as lc(.
    static const QRegularExpression call(
        R"re((?:\blc|QZLocalize::localize|QZLocalize::localizedString|\.text|\.lookup)\(\s*)re"
        R"re((?:QStringLiteral|QString::fromUtf8|QString::fromLatin1|QLatin1String)?\(?\s*)re"
        R"re(((?:"(?:[^"\\]|\\.)*"\s*)+))re");
    // Adjacent literals are one text.
    static const QRegularExpression piece(R"re("((?:[^"\\]|\\.)*)")re");
    QMap<QString, QString> keys;
    QDirIterator files(kProject + "/src", {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString text = readAll(path);
        // Only files that use the string table: ".text(" means something else elsewhere.
        const bool usesTable = text.contains(QLatin1String("StringTable")) ||
                               text.contains(QLatin1String("lc(")) ||
                               text.contains(QLatin1String("QZLocalize"));
        if (!usesTable) continue;
        for (const auto& match : call.globalMatch(text)) {
            const QString prefix = match.captured(0);
            // A file can get this far through lc( or QZLocalize alone. Its .text( and .lookup(
            // calls then belong to some other class and are passed over.
            if ((prefix.startsWith(QLatin1String(".text")) || prefix.startsWith(QLatin1String(".lookup"))) &&
                !text.contains(QLatin1String("StringTable")))
                continue;
            QString key;
            // Group 1 still has its quotes. The pieces are taken out of them and joined, so "Stop
            // " "now" gives the key Stop now.
            for (const auto& part : piece.globalMatch(match.captured(1))) key += part.captured(1);
            keys.insert(unescape(key), QDir(kProject).relativeFilePath(path));
        }
    }
    return keys;
}

// Every text of the interface files that is to be translated.
QMap<QString, QString> interfaceFileKeys() {
    QMap<QString, QString> keys;
    QDirIterator files(kProject, {"*.ui"}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        // Keeps files inside build folders out of the collection.
        if (path.contains(QLatin1String("/build"))) continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) continue;
        QXmlStreamReader xml(&file);
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"string") continue;
            // Designer marks a text that is not to be translated with notr="true".
            const bool untranslated = xml.attributes().value("notr") == u"true";
            const QString text = xml.readElementText();
            // Texts of nothing but spaces are left out. Others are kept untrimmed, since the key
            // must match exactly.
            if (!untranslated && !text.trimmed().isEmpty())
                keys.insert(text, QDir(kProject).relativeFilePath(path));
        }
    }
    return keys;
}

// The window's menus and commands are looked up from their table.
QMap<QString, QString> commandKeys() {
    QMap<QString, QString> keys;
    for (const WindowAction& row : windowActions()) {
        keys.insert(QString::fromLatin1(row.text), QStringLiteral("window command ") + row.name);
        // Rows of the same menu insert the same title again, and the map keeps a single entry.
        keys.insert(QString::fromLatin1(windowMenuTitle(row.menu)), QStringLiteral("window menu"));
    }
    return keys;
}

TEST(StringTableKeysTest, EveryTextTheCodeLooksUpIsInEveryTable) {
    QMap<QString, QString> used = sourceKeys();
    // With a wrong path or a broken expression the map would be almost empty, and the loops below
    // would pass without checking anything.
    ASSERT_GT(used.size(), 20) << "the collection of keys found almost nothing";
    // A key that is used in several places is reported under the last one entered, so a window
    // command takes precedence over an interface file.
    for (const auto& keys : {interfaceFileKeys(), commandKeys()})
        for (auto it = keys.begin(); it != keys.end(); ++it) used.insert(it.key(), it.value());
    for (const QString& language : Platform::StringTable::availableLanguages()) {
        const QSet<QString> table = tableKeys(language);
        // EXPECT carries on after a failure, so one run lists every missing key for every
        // language.
        for (auto it = used.begin(); it != used.end(); ++it)
            EXPECT_TRUE(table.contains(it.key()))
                << "quillo_" << language.toStdString() << ".ts lacks \"" << it.key().toStdString()
                << "\" (" << it.value().toStdString() << ")";
    }
}

// The collection sees the forms the code writes keys in, so that a key cannot slip past it.
TEST(StringTableKeysTest, CollectionFindsEveryFormOfLookUp) {
    const QMap<QString, QString> used = sourceKeys();
    // These are texts taken from the sources and must follow when the wording there changes. The
    // curly quotes in the last one also show that the sources are read as UTF-8.
    for (const char* key : {"English", "Untitled", "Stop the work on this document?",
                            "The document “%1” cannot be opened."})
        EXPECT_TRUE(used.contains(QString::fromUtf8(key))) << key;
}

}  // namespace
