#pragma once

#include <QString>

// The Tesseract languages chosen by the user: the setting "languages", codes joined by "+".
// The only place where the recognition reads or writes that setting.
namespace VyrOCRSettings {

// The setting's value, "eng" when it is absent or empty.
QString languages();
void setLanguages(const QString& codes);
// Counts the writes of the setting, so that what was looked up for a value can be kept until
// the next one.
quint64 generation();

}  // namespace VyrOCRSettings
