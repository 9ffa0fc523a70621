/*
 * Builds the JSON body of a support request from its fields, with the attachments embedded as
 * text.
 */
#include "Kit/Support/SupportRequest.h"

#include <QJsonArray>

QJsonObject SupportRequest::toJson() const {
    QJsonObject json{{"form", formIdentifier},
                     {"product", productName},
                     {"language", language},
                     {"subject", SupportSubjects::key(subject)},
                     {"body", body},
                     {"email", email},
                     {"metadata", QJsonObject::fromVariantMap(metadata)}};
    if (!threadId.isEmpty()) json.insert("threadId", threadId);
    QJsonArray files;
    for (const SupportAttachment& a : attachments) {
        // JSON has no binary type, so the data travels as base64, 4 characters for each 3 bytes
        // begun. "size" counts the raw bytes: 10 bytes give size 10 and 16 characters.
        files.append(QJsonObject{{"fileName", a.fileName},
                                 {"contentType", a.contentType},
                                 {"size", double(a.data.size())},
                                 {"data", QString::fromLatin1(a.data.toBase64())}});
    }
    // Present even without attachments, as an empty array.
    json.insert("attachments", files);
    return json;
}
