#pragma once

#include <QStringList>

// The platform's own text recognition, which Linux does not have.
class VyrOCRVision {
public:
    static bool isAvailable() { return false; }
    static QStringList availableLanguages() { return {}; }
};
