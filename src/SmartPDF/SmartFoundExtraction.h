#pragma once

#include "SmartPDF/SmartFoundFeature.h"

#include <QString>

#include <optional>
#include <vector>

// The features and text a recognizer extracted. Coded like the other records.
struct SmartFoundExtraction {
    std::optional<std::vector<SmartFoundFeature>> features;
    std::optional<QString> text;
};
