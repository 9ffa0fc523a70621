#pragma once

#include "SmartPDF/SmartFoundBox.h"
#include "SmartPDF/SmartFoundFont.h"

#include <QString>

#include <optional>

// One piece of found text (a word, or whatever unit the recognizer reports) and its place.
// `font`, `bl` and `cf` come from the recognizer and are carried unchanged.
struct SmartFoundItem {
    std::optional<SmartFoundBox> box;
    std::optional<SmartFoundFont> font;
    std::optional<QString> text;
    std::optional<double> bl;
    std::optional<double> cf;

    SmartFoundItem() = default;
    // `text` and `box` present, the rest absent.
    SmartFoundItem(QString text, SmartFoundBox box);
};
