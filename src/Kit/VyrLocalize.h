#pragma once

#include <QString>

// The localised text of `key`, the English text being the key; the key itself when the
// string table has no entry for it.
QString lc(const QString& key);
