/*
 * Names the running build from values fixed at compile time and draws random identifiers.
 */
#include "Kit/Vyr.h"

#include <QRandomGenerator>

QString Vyr::appReleaseID() {
    return QStringLiteral(QUILLO_APP_ID "@" QUILLO_VERSION "+" QUILLO_BUILD_NUMBER);
}

QString Vyr::uidShort() {
    // The bound 36 in the loop counts these characters without the terminating zero.
    static constexpr char kAlphabet[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    QString id;
    id.reserve(12);
    for (int i = 0; i < 12; ++i)
        id.append(QLatin1Char(kAlphabet[QRandomGenerator::system()->bounded(36)]));
    return id;
}
