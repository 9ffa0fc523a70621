/*
 * Turns a colour case into its raw text and back; the way back tries rawValue() on each listed
 * case, so the texts are written just once.
 */
#include "SmartPDF/SmartPDFSqueezeColors.h"

QString rawValue(SmartPDFSqueezeColors colors) {
    switch (colors) {
    case SmartPDFSqueezeColors::colors: return QStringLiteral("colors");
    case SmartPDFSqueezeColors::graytones: return QStringLiteral("graytones");
    case SmartPDFSqueezeColors::blackAndWhite: return QStringLiteral("blackAndWhite");
    }
    return QString();
}

std::optional<SmartPDFSqueezeColors> squeezeColorsFromRawValue(const QString& raw) {
    for (SmartPDFSqueezeColors c : allSqueezeColors)
        if (rawValue(c) == raw) return c;
    return std::nullopt;
}
