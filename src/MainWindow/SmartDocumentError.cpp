/*
 * Turns an error value into its enumerator's name as text; a value outside the enum gives an empty
 * string.
 */
#include "MainWindow/SmartDocumentError.h"

QString describe(SmartDocumentError error) {
    switch (error) {
        case SmartDocumentError::cannotOpenURL: return QStringLiteral("cannotOpenURL");
    }
    return {};
}
