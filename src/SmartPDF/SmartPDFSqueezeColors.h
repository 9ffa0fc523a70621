#pragma once

#include <QString>

#include <array>
#include <optional>

// Colour handling of a compression mode. Stored and coded with the mode; no squeeze step
// reads it. The raw value is the case name.
enum class SmartPDFSqueezeColors { colors, graytones, blackAndWhite };

inline constexpr std::array<SmartPDFSqueezeColors, 3> allSqueezeColors{
    SmartPDFSqueezeColors::colors, SmartPDFSqueezeColors::graytones,
    SmartPDFSqueezeColors::blackAndWhite};

QString rawValue(SmartPDFSqueezeColors colors);
// None when the text is not exactly one of the raw values.
std::optional<SmartPDFSqueezeColors> squeezeColorsFromRawValue(const QString& raw);
