/*
 * Builds the application's description from compile-time definitions and derives from it the
 * release string and the beta flag, which both depend on the version's spelling: "1.3b2" is a
 * beta, "1.2" is not.
 */
#include "Common/VyrBundle.h"

#include "Kit/QZString.h"

VyrBundle VyrBundle::main() {
    return {QStringLiteral("Quillo"), QStringLiteral(QUILLO_APP_ID), QStringLiteral(QUILLO_VERSION),
            QStringLiteral(QUILLO_BUILD_NUMBER)};
}

QString VyrBundle::releaseID() const {
    return QStringLiteral("%1@%2+%3").arg(identifier, version, build);
}

bool VyrBundle::isBeta() const {
    return QZString::contains(version, QStringLiteral("b"));
}
