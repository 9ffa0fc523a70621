/*
 * Hands the page's JSON work to the shared templates, so absent fields and failed decodes follow
 * the same rules here as in the other records.
 */
#include "SmartPDF/SmartFoundPage.h"

#include "SmartPDF/SmartFoundJson.h"

#include <utility>

SmartFoundPage::SmartFoundPage(SmartFoundSize size) : size(std::move(size)) {}

std::optional<QByteArray> SmartFoundPage::jsonData(bool pretty) const {
    return smartFoundJsonData(*this, pretty);
}

std::optional<SmartFoundPage> SmartFoundPage::fromJsonData(const QByteArray& data) {
    return smartFoundFromJsonData<SmartFoundPage>(data);
}

QString SmartFoundPage::jsonString(bool pretty) const {
    return smartFoundJsonString(*this, pretty);
}
