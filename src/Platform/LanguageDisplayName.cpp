/*
 * Turns a language tag into a readable name in the language of a given locale, using ICU. The tag
 * is parsed first, then the bare language is looked up to see whether ICU knows it, and only then
 * is the full name, with region or script, asked for. No name at all gives none, so that callers
 * can choose their own fallback.
 */
#include "Platform/LanguageDisplayName.h"

#include <unicode/locdspnm.h>
#include <unicode/uloc.h>
#include <unicode/unistr.h>

#include <memory>

namespace Platform {

std::optional<QString> languageDisplayName(const QString& code, const QLocale& locale) {
    const QString trimmed = code.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    const QByteArray id = trimmed.toUtf8();
    UErrorCode parsed = U_ZERO_ERROR;
    const icu::Locale target = icu::Locale::forLanguageTag(id.constData(), parsed);
    // A tag can parse and still name no language, as "und" does.
    if (U_FAILURE(parsed) || target.isBogus() || target.getLanguage()[0] == '\0') return std::nullopt;

    const QByteArray displayId = locale.name().toUtf8();
    UDisplayContext contexts[] = {UDISPCTX_STANDARD_NAMES, UDISPCTX_CAPITALIZATION_FOR_STANDALONE,
                                  UDISPCTX_NO_SUBSTITUTE};
    std::unique_ptr<icu::LocaleDisplayNames> names(
        icu::LocaleDisplayNames::createInstance(icu::Locale(displayId.constData()), contexts, 3));
    if (!names) return std::nullopt;

    // Without substitution ICU answers nothing for a language it has no name for.
    icu::UnicodeString language;
    // Decides whether there is an answer, and serves as the fallback when the full name comes back
    // empty.
    names->languageDisplayName(target.getLanguage(), language);
    if (language.isBogus() || language.isEmpty()) return std::nullopt;

    icu::UnicodeString full;
    names->localeDisplayName(target, full);
    const icu::UnicodeString& name = (full.isBogus() || full.isEmpty()) ? language : full;
    // Both types hold UTF-16, so the units are copied unchanged, and the result doesn't depend on
    // the ICU strings that end here.
    return QString(reinterpret_cast<const QChar*>(name.getBuffer()), name.length());
}

}  // namespace Platform
