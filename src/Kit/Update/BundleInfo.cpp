/*
 * Fills in the running application's identity from string literals fixed at compile time.
 */
#include "Kit/Update/BundleInfo.h"

BundleInfo BundleInfo::main() {
    return {QStringLiteral(QUILLO_APP_ID), QStringLiteral(QUILLO_VERSION),
            QStringLiteral(QUILLO_BUILD_NUMBER)};
}
