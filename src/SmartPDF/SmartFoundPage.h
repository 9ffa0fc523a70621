#pragma once

#include "SmartPDF/SmartFoundFont.h"
#include "SmartPDF/SmartFoundItem.h"
#include "SmartPDF/SmartFoundSize.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// The found text of one page: the items and the extent of the space their boxes are given in.
// A value: copies are independent. Also the form in which text recognition returns a page.
struct SmartFoundPage {
    std::optional<SmartFoundSize> size;
    std::optional<std::vector<SmartFoundItem>> items;
    std::optional<std::vector<SmartFoundFont>> fonts;  // from the recognizer, carried unchanged
    std::optional<double> dpi;                         // from the recognizer, carried unchanged

    SmartFoundPage() = default;
    // `size` present, the rest absent.
    explicit SmartFoundPage(SmartFoundSize size);

    // The JSON bytes (pretty: indented, keys of every object sorted); absent fields are left
    // out. Nothing when a number is NaN or infinite, after printing "Thrown error: ...".
    std::optional<QByteArray> jsonData(bool pretty) const;
    // Decodes a page; nothing when the bytes are not a page object or any value anywhere has
    // the wrong type, after printing "Thrown error: ...". Unknown keys are ignored.
    static std::optional<SmartFoundPage> fromJsonData(const QByteArray& data);
    // The text of jsonData(pretty), "{}" when that gives nothing.
    QString jsonString(bool pretty) const;
};
