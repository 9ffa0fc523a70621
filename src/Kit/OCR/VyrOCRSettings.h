#pragma once

#include <QString>

// The Tesseract languages chosen by the user: the setting "languages", codes joined by "+".
// The only place where the recognition reads or writes that setting.
namespace VyrOCRSettings {

// The setting's value, "eng" when it is absent or empty.
QString languages();
void setLanguages(const QString& codes);

}  // namespace VyrOCRSettings
