#include "Kit/VisionLanguageName.h"

#include "Platform/LanguageDisplayName.h"
#include "Platform/Localized.h"
#include "Platform/SettingsKeys.h"

#include <QLocale>

QString visionLanguageName(const std::optional<QString>& code) {
    const QString language = code.value_or(QString::fromLatin1(Platform::SettingsKey::VisionLanguageFallback));
    const QString key = QStringLiteral("vision_") + language;
    const QString entry = Platform::localizedString(key);
    if (entry != key) return entry;
    // The locale is asked at every call, so a change of the user's locale shows at once.
    if (const auto name = Platform::languageDisplayName(language, QLocale())) return *name;
    return QStringLiteral("English");
}
