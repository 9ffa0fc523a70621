#pragma once

#include "SmartPDF/SmartFoundPage.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// The root of the extracted-text export of one document.
struct SmartFoundDocument {
    std::optional<QString> author;
    std::optional<QString> creator;
    std::optional<QString> source;  // where the text came from, such as "pdf"
    std::optional<std::vector<SmartFoundPage>> pages;  // in page order

    // As SmartFoundPage::jsonData.
    std::optional<QByteArray> jsonData(bool pretty) const;
    // As SmartFoundPage::fromJsonData.
    static std::optional<SmartFoundDocument> fromJsonData(const QByteArray& data);
    // The text of jsonData(pretty), "{}" when that gives nothing.
    QString jsonString(bool pretty) const;
};
