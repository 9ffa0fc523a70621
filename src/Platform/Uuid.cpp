/*
 * Makes random UUID text through QUuid and checks text for the same upper-case, brace-free form.
 */
#include "Platform/Uuid.h"

#include <QUuid>

namespace Platform {

QString Uuid::newString() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

bool Uuid::isCanonical(const QString& text) {
    if (text.size() != 36) return false;
    for (int i = 0; i < 36; ++i) {
        const QChar c = text[i];
        // Hyphens follow the groups: 8, then 8 + 1 + 4 = 13, 18 and 23.
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != u'-') return false;
        } else if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'))) {
            return false;
        }
    }
    return true;
}

}  // namespace Platform
