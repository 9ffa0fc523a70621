#include "Kit/OCR/VyrOCRSettings.h"

#include "Platform/SettingsKeys.h"
#include "Platform/UserDefaults.h"

namespace VyrOCRSettings {

QString languages() {
    using namespace Platform::SettingsKey;
    const QString value = Platform::UserDefaults::standard().stringForKey(Languages).trimmed();
    return value.isEmpty() ? QString::fromLatin1(LanguagesFallback) : value;
}

void setLanguages(const QString& codes) {
    Platform::UserDefaults& defaults = Platform::UserDefaults::standard();
    defaults.setString(codes, Platform::SettingsKey::Languages);
    defaults.synchronize();
}

}  // namespace VyrOCRSettings
