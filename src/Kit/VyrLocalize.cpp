/*
 * Passes the key on to the platform's string table unchanged.
 */
#include "Kit/VyrLocalize.h"

#include "Platform/Localized.h"

QString lc(const QString& key) {
    return Platform::localizedString(key);
}
