#pragma once

#include <QString>

#include <array>
#include <optional>

// The ids of the three preset compression modes; the raw value is the case name and is the
// mode's id.
enum class SmartPDFSqueezePresetModes { strong, medium, low };

inline constexpr std::array<SmartPDFSqueezePresetModes, 3> allSqueezePresetModes{
    SmartPDFSqueezePresetModes::strong, SmartPDFSqueezePresetModes::medium,
    SmartPDFSqueezePresetModes::low};

QString rawValue(SmartPDFSqueezePresetModes preset);
// None when the text is not exactly one of the raw values.
std::optional<SmartPDFSqueezePresetModes> squeezePresetFromRawValue(const QString& raw);
