#include "Platform/Localized.h"

#include "Platform/StringTable.h"

namespace Platform {

QString localizedString(const QString& key) {
    return StringTable::main().text(key);
}

}  // namespace Platform
