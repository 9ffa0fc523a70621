/*
 * Maps a method to its raw text and back, the reverse by comparing rawValue() of each listed case,
 * case-sensitively.
 */
#include "SmartPDF/SmartPDFSqueezeMethod.h"

QString rawValue(SmartPDFSqueezeMethod method) {
    switch (method) {
    case SmartPDFSqueezeMethod::best: return QStringLiteral("best");
    case SmartPDFSqueezeMethod::original: return QStringLiteral("original");
    }
    // Reached only by a value outside the enum.
    return QString();
}

std::optional<SmartPDFSqueezeMethod> squeezeMethodFromRawValue(const QString& raw) {
    for (SmartPDFSqueezeMethod m : allSqueezeMethods)
        if (rawValue(m) == raw) return m;
    return std::nullopt;
}
