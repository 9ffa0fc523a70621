#pragma once

#include <QLocale>
#include <QReadWriteLock>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QTranslator;

namespace Platform {

// The application's string table: a Qt translation (compiled .ts file, keys are the
// base-language texts in the one context "Quillo"), shipped in the resources as
// ":/translations/quillo_<language>.qm". The loaded table is also installed in the
// application, so Qt's own translate() calls with that context see it. The table of the user's
// locale is loaded when the application object is created.
// Look-ups are safe from any thread; loading belongs to the main thread.
class StringTable {
public:
    static constexpr const char* context = "Quillo";
    static constexpr const char* baseLanguage = "en";

    static StringTable& main();

    StringTable();
    ~StringTable();
    StringTable(const StringTable&) = delete;
    StringTable& operator=(const StringTable&) = delete;

    // The languages that have a table, base language first.
    static QStringList availableLanguages();

    // Loads the table of the first of the locale's interface languages that has one (a region
    // variant falls back to its language), else the base language's. Answers the language
    // loaded, empty when no table could be loaded.
    QString loadForLocale(const QLocale& locale = QLocale::system());
    // Loads the table of one language ("de"); false (and the previous table kept) when there
    // is none.
    bool load(const QString& language);
    // No table: every key stands for itself.
    void unload();
    QString language() const;

    // The entry for key; none when the table lacks it (or the key is empty).
    std::optional<QString> lookup(const QString& key) const;
    // The entry for key, or the key itself when there is none.
    QString text(const QString& key) const;

private:
    mutable QReadWriteLock lock_;
    std::unique_ptr<QTranslator> translator_;
    QString language_;
};

}  // namespace Platform
