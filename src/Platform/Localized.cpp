#include "Platform/Localized.h"

namespace Platform {

// No string table is loaded yet: every key stands for itself.
QString localizedString(const QString& key) {
    return key;
}

}  // namespace Platform
