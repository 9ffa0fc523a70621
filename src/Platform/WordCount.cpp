#include "Platform/WordCount.h"

#include <memory>

#include <unicode/brkiter.h>
#include <unicode/unistr.h>

namespace Platform {

qsizetype wordCount(const QString& text, const QLocale& locale) {
    if (text.isEmpty()) return 0;
    const QByteArray id = locale.name().toUtf8();
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> words(
        icu::BreakIterator::createWordInstance(icu::Locale(id.constData()), status));
    if (U_FAILURE(status) || !words) return 0;
    // Read-only alias: the text is not copied.
    const icu::UnicodeString unicode(false, reinterpret_cast<const UChar*>(text.utf16()),
                                     int32_t(text.size()));
    words->setText(unicode);
    qsizetype count = 0;
    words->first();
    for (int32_t end = words->next(); end != icu::BreakIterator::DONE; end = words->next()) {
        // The rule status of the segment that ends here: "none" for spaces and punctuation.
        if (words->getRuleStatus() >= UBRK_WORD_NONE_LIMIT) ++count;
    }
    return count;
}

}  // namespace Platform
