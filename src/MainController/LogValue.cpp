/*
 * Hands an already formatted value description to the shared logger at debug level, with the
 * caller's source position.
 */
#include "MainController/LogValue.h"

#include "Kit/VyrLog.h"

void logValueDescription(const QString& description, const char* file, const char* function,
                         unsigned line) {
    VyrLog::sharedObject().logLevel(VyrLogLevelDebug, file, function, line, 0,
                                    QStringLiteral("••• ? = ") + description);
}
