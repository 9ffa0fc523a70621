#pragma once

#include <QLocale>
#include <QString>

#include <optional>

namespace Platform {

// The display name of a language code ("en-US", "de", "zh-Hans") in the given locale's
// language, from ICU's locale data: "English (United States)", "Deutsch", ...
// None when ICU knows no name for the code's language (or the code is empty or malformed).
std::optional<QString> languageDisplayName(const QString& code, const QLocale& locale = QLocale());

}  // namespace Platform
