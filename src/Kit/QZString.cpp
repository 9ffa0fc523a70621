/*
 * Stateless text helpers for slicing, searching, percent-encoding, query parsing and strict UTF-8
 * decoding.
 */
#include "Kit/QZString.h"

#include <QStringDecoder>
#include <QUrlQuery>

#include <algorithm>

namespace QZString {

QString sliceFrom(const QString& text, qsizetype from, qsizetype to) {
    from = std::clamp<qsizetype>(from, 0, text.size());
    to = std::clamp<qsizetype>(to, 0, text.size());
    // An end inside a surrogate pair moves inwards, so the pair is dropped whole. For "a", one
    // pair and "b" (four units), 2 to 4 gives "b" and 0 to 2 gives "a".
    if (from > 0 && from < text.size() && text.at(from).isLowSurrogate()) ++from;
    if (to > 0 && to < text.size() && text.at(to - 1).isHighSurrogate()) --to;
    if (from >= to) return QString();
    return text.mid(from, to - from);
}

bool contains(const QString& text, const QString& part) {
    return !part.isEmpty() && text.contains(part);
}

QString urlEncode(const QString& text) {
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QUrl URL(const QString& text) {
    return QUrl(text, QUrl::StrictMode);
}

QMap<QString, QString> parseQuery(const QString& query) {
    QString q = query;
    if (q.startsWith(QLatin1Char('?'))) q.remove(0, 1);
    QMap<QString, QString> values;
    const QUrlQuery parsed(q);
    for (const auto& [key, value] : parsed.queryItems(QUrl::FullyDecoded))
        if (!values.contains(key)) values.insert(key, value);
    return values;
}

bool isTrue(const QString& text) {
    // The content does not matter: "0" and "false" count as true.
    return !text.isEmpty();
}

std::optional<QString> string(const QByteArray& data) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The conversion runs when decode's result is assigned to the QString, so hasError must be
    // asked afterwards. Being stateless, the decoder counts a sequence cut off at the end as an
    // error.
    QString text = decoder.decode(data);
    if (decoder.hasError()) return std::nullopt;
    return text;
}

QString join(const QStringList& parts, const QString& separator) {
    return parts.join(separator);
}

}  // namespace QZString
