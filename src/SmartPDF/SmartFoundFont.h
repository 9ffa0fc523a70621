#pragma once

#include <QString>

#include <optional>

// Font attributes as the text recognizer reports them; carried unchanged.
struct SmartFoundFont {
    std::optional<QString> name;
    std::optional<double> size;
    std::optional<bool> bold;
    std::optional<bool> caps;
    std::optional<bool> italic;
    std::optional<bool> mono;
    std::optional<bool> serif;
    std::optional<bool> underline;
};
