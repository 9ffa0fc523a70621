/*
 * Keeps the OCR language codes in the application's settings.
 */
#include "Kit/VyrOCRSettings.h"

#include <QSettings>

namespace VyrOCRSettings {

static const QString kKey = QStringLiteral("languages");

QString languages() {
    // A stored value of blanks alone counts as none and gives "eng".
    const QString value = QSettings().value(kKey).toString().trimmed();
    return value.isEmpty() ? QStringLiteral("eng") : value;
}

void setLanguages(const QString& codes) {
    QSettings settings;
    settings.setValue(kKey, codes);
    // Writes the change out now instead of leaving it to the event loop.
    settings.sync();
}

}  // namespace VyrOCRSettings
