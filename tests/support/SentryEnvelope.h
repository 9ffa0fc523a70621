/*
 * Splits a body at its first two newlines into envelope header, item header and JSON payload,
 * keeping the declared and the actual payload length for comparison.
 */
#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>

namespace fixtures {

// An envelope of one item as the crash-report service receives it.
struct SentryEnvelope {
    QJsonObject header;
    QJsonObject itemHeader;
    QJsonObject item;
    qsizetype declaredLength = -1;
    qsizetype itemLength = -1;

    static SentryEnvelope parse(const QByteArray& body) {
        SentryEnvelope e;
        const qsizetype first = body.indexOf('\n');
        const qsizetype second = body.indexOf('\n', first + 1);
        // Without any newline `first` is -1, the second search starts at 0 and fails too, and both
        // lengths stay -1.
        if (first < 0 || second < 0) return e;
        e.header = QJsonDocument::fromJson(body.left(first)).object();
        e.itemHeader = QJsonDocument::fromJson(body.mid(first + 1, second - first - 1)).object();
        QByteArray item = body.mid(second + 1);
        // One closing newline is not counted: `{}` plus a newline gives an itemLength of 2.
        if (item.endsWith('\n')) item.chop(1);
        e.item = QJsonDocument::fromJson(item).object();
        e.declaredLength = qsizetype(e.itemHeader.value("length").toDouble(-1));
        e.itemLength = item.size();
        return e;
    }
    QString type() const { return itemHeader.value("type").toString(); }
};

}  // namespace fixtures
