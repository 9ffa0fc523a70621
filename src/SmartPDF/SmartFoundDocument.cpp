/*
 * Gives the document record its JSON forms by forwarding to the shared record templates, which
 * SmartFoundJson.cpp instantiates for this type.
 */
#include "SmartPDF/SmartFoundDocument.h"

#include "SmartPDF/SmartFoundJson.h"

std::optional<QByteArray> SmartFoundDocument::jsonData(bool pretty) const {
    return smartFoundJsonData(*this, pretty);
}

std::optional<SmartFoundDocument> SmartFoundDocument::fromJsonData(const QByteArray& data) {
    return smartFoundFromJsonData<SmartFoundDocument>(data);
}

QString SmartFoundDocument::jsonString(bool pretty) const {
    return smartFoundJsonString(*this, pretty);
}
