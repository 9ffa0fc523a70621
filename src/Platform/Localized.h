#pragma once

#include <QString>

namespace Platform {

// The user-visible text for a localisation key of the application's string table; the key
// itself when the table has no entry for it. Safe to call from any thread.
QString localizedString(const QString& key);

}  // namespace Platform
