#pragma once

#include <QString>

#include <optional>

// The display name of a Vision language code (none: "en-US"): the string table's entry for
// "vision_<code>" when it has one, else the language's name in the user's current locale,
// else "English".
QString visionLanguageName(const std::optional<QString>& code = std::nullopt);
