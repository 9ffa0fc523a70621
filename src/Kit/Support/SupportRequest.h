#pragma once

#include "Kit/Support/SupportSubject.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariantMap>

struct SupportAttachment {
    QString fileName;
    QString contentType;  // "text/plain", "application/xml", ...
    QByteArray data;
};

// One message to the support service, as the form sends it.
struct SupportRequest {
    QString formIdentifier;
    QString productName;
    QString language;  // the form's language, "en" or "de"
    SupportSubject subject = SupportSubject::General;
    QString threadId;  // empty: a new conversation
    QString body;
    QString email;
    QVariantMap metadata;
    QList<SupportAttachment> attachments;

    // {"form", "product", "language", "subject", "threadId" (only when set), "body", "email",
    //  "metadata": {...}, "attachments": [{"fileName", "contentType", "size", "data" (base64)}]}
    QJsonObject toJson() const;
};
