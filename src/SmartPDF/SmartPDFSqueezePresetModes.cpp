/*
 * Translates presets to their id texts and back; the lookup compares against rawValue() of each
 * listed preset, so a new case must join both the switch and the array.
 */
#include "SmartPDF/SmartPDFSqueezePresetModes.h"

QString rawValue(SmartPDFSqueezePresetModes preset) {
    switch (preset) {
    case SmartPDFSqueezePresetModes::strong: return QStringLiteral("strong");
    case SmartPDFSqueezePresetModes::medium: return QStringLiteral("medium");
    case SmartPDFSqueezePresetModes::low: return QStringLiteral("low");
    }
    return QString();
}

std::optional<SmartPDFSqueezePresetModes> squeezePresetFromRawValue(const QString& raw) {
    for (SmartPDFSqueezePresetModes p : allSqueezePresetModes)
        if (rawValue(p) == raw) return p;
    return std::nullopt;
}
