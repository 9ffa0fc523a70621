#include "Kit/VyrLocalize.h"

#include <QCoreApplication>

// Stand-in for the application's string table: Qt's translators under one context.
QString lc(const QString& key) {
    const QByteArray utf8 = key.toUtf8();
    return QCoreApplication::translate("Quillo", utf8.constData());
}
