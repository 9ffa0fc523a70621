#pragma once

#include "SmartPDF/SmartFoundBox.h"

#include <QString>

#include <optional>

// A feature reported by a recognizer, with its place and score. Coded like the other records.
struct SmartFoundFeature {
    std::optional<SmartFoundBox> box;
    std::optional<double> score;
    std::optional<QString> string;
    std::optional<QString> type;
};
