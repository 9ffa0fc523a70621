/*
 * Keeps the chosen languages in the user defaults and counts the writes in an atomic shared by all
 * threads.
 */
#include "Kit/OCR/VyrOCRSettings.h"

#include "Platform/SettingsKeys.h"
#include "Platform/UserDefaults.h"

#include <atomic>

namespace VyrOCRSettings {

namespace {
std::atomic<quint64> writes{0};
}

QString languages() {
    using namespace Platform::SettingsKey;
    const QString value = Platform::UserDefaults::standard().stringForKey(Languages).trimmed();
    return value.isEmpty() ? QString::fromLatin1(LanguagesFallback) : value;
}

void setLanguages(const QString& codes) {
    Platform::UserDefaults& defaults = Platform::UserDefaults::standard();
    defaults.setString(codes, Platform::SettingsKey::Languages);
    defaults.synchronize();
    // Counted after the value is stored: the other way round, a reader could keep the old value
    // under the new number.
    ++writes;
}

quint64 generation() { return writes.load(); }

}  // namespace VyrOCRSettings
