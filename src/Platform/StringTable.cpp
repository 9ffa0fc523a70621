/*
 * Keeps one translation table loaded from the resources and answers text look-ups from it. A
 * startup hook has the shared table try the locale's languages in order, then the base language.
 * load() and unload() swap the translator under the write lock, look-ups read it under the read
 * lock, and the application is told only after the swap.
 */
#include "Platform/StringTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTranslator>

namespace Platform {

namespace {

QString tablePath(const QString& language) {
    return QStringLiteral(":/translations/quillo_%1.qm").arg(language);
}

// "de-DE" -> "de_DE" -> "de": the first spelling that has a table.
QString tableLanguageFor(const QString& uiLanguage) {
    QString name = uiLanguage;
    // Locale names use hyphens, table files underscores. A name such as de_Latn_DE is then cut to
    // de_Latn and to de before the search gives up.
    name.replace(u'-', u'_');
    while (!name.isEmpty()) {
        if (QFile::exists(tablePath(name))) return name;
        const qsizetype cut = name.lastIndexOf(u'_');
        if (cut < 0) break;
        name.truncate(cut);
    }
    return {};
}

// The table of the user's locale is in place as soon as the application object exists, before
// any window or menu is built.
void loadTableForUserLocale() {
    StringTable::main().loadForLocale(QLocale::system());
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(loadTableForUserLocale)

StringTable& StringTable::main() {
    static StringTable table;
    return table;
}

StringTable::StringTable() = default;

StringTable::~StringTable() {
    // The shared table is a static and can outlive the application object, so there may be nothing
    // left to remove the translator from.
    if (translator_ && QCoreApplication::instance()) QCoreApplication::removeTranslator(translator_.get());
}

QStringList StringTable::availableLanguages() {
    QStringList languages;
    const QStringList files = QDir(QStringLiteral(":/translations"))
                                  .entryList({QStringLiteral("quillo_*.qm")}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        // Cuts off the 7 characters of the prefix and the 3 of the suffix: quillo_de.qm has 12,
        // which leaves the 2 of de.
        const QString language = file.mid(7, file.size() - 7 - 3);
        if (language == QLatin1String(baseLanguage)) languages.prepend(language);
        else languages.append(language);
    }
    return languages;
}

QString StringTable::loadForLocale(const QLocale& locale) {
    for (const QString& uiLanguage : locale.uiLanguages()) {
        const QString language = tableLanguageFor(uiLanguage);
        // A table that exists but fails to load does not end the search; the next language gets
        // its turn.
        if (!language.isEmpty() && load(language)) return language;
    }
    return load(QString::fromLatin1(baseLanguage)) ? QString::fromLatin1(baseLanguage) : QString();
}

bool StringTable::load(const QString& language) {
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(tablePath(language))) return false;
    // Declared outside the locked block so that the old translator lives until the application has
    // let go of it.
    std::unique_ptr<QTranslator> previous;
    {
        QWriteLocker lock(&lock_);
        previous = std::move(translator_);
        translator_ = std::move(translator);
        language_ = language;
    }
    // Done after the lock is released: installing or removing a translator sends a language change
    // event at once, and a handler that looks up a text would otherwise block on this lock.
    if (QCoreApplication::instance()) {
        if (previous) QCoreApplication::removeTranslator(previous.get());
        QCoreApplication::installTranslator(translator_.get());
    }
    return true;
}

void StringTable::unload() {
    std::unique_ptr<QTranslator> previous;
    {
        QWriteLocker lock(&lock_);
        previous = std::move(translator_);
        language_.clear();
    }
    if (previous && QCoreApplication::instance()) QCoreApplication::removeTranslator(previous.get());
}

QString StringTable::language() const {
    QReadLocker lock(&lock_);
    return language_;
}

std::optional<QString> StringTable::lookup(const QString& key) const {
    if (key.isEmpty()) return std::nullopt;
    // Held through the translate call, so a swap waits and cannot destroy the translator in use.
    QReadLocker lock(&lock_);
    if (!translator_) return std::nullopt;
    // QTranslator answers a null text for a key it does not hold.
    const QString found = translator_->translate(context, key.toUtf8().constData());
    if (found.isNull()) return std::nullopt;
    return found;
}

QString StringTable::text(const QString& key) const {
    return lookup(key).value_or(key);
}

}  // namespace Platform
