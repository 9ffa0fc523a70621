#pragma once

#include <QString>
#include <QVariantList>

namespace Platform {

// The user-visible text for a localisation key of the application's string table; the key
// itself when the table has no entry for it. Safe to call from any thread.
QString localizedString(const QString& key);

// The same look-up under the names code uses elsewhere.
QString localized(const QString& key);
// The entry when the look-up gives something other than the key itself; else the fallback.
QString localized(const QString& key, const QString& fallback);
// The entry of a format key ("%d words found.") filled with the arguments in the current
// locale. Conversions: %@ (any value as text), %d %i %u with the length modifiers h, l, ll, q,
// z, t (whole numbers), %f %e %g with an optional precision (reals, the locale's decimal
// separator), %% and positional forms such as %2$@. A conversion without its argument gives
// nothing; one that is not understood is kept as written.
QString localizedFormat(const QString& key, const QVariantList& arguments);

}  // namespace Platform
