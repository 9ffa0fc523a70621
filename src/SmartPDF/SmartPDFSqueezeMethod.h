#pragma once

#include <QString>

#include <array>
#include <optional>

// Method of a compression mode. Stored and coded with the mode; no squeeze step reads it.
// The raw value is the case name.
enum class SmartPDFSqueezeMethod { best, original };

inline constexpr std::array<SmartPDFSqueezeMethod, 2> allSqueezeMethods{
    SmartPDFSqueezeMethod::best, SmartPDFSqueezeMethod::original};

QString rawValue(SmartPDFSqueezeMethod method);
// None when the text is not exactly one of the raw values.
std::optional<SmartPDFSqueezeMethod> squeezeMethodFromRawValue(const QString& raw);
