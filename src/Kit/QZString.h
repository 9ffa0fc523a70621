#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>
#include <vector>

// Small text helpers.
namespace QZString {

// The characters from `from` up to but excluding `to`, clamped to the text; a surrogate pair
// is never cut in half.
QString sliceFrom(const QString& text, qsizetype from, qsizetype to);
// Substring test; the empty text is contained in nothing.
bool contains(const QString& text, const QString& part);
// Percent-encoding for a query value (everything but the unreserved characters).
QString urlEncode(const QString& text);
// The text as a URL; an invalid URL when it is none.
QUrl URL(const QString& text);
// "a=1&b=x%20y" (a leading "?" allowed) as keys to decoded values; the first of repeated keys.
QMap<QString, QString> parseQuery(const QString& query);
// Non-empty text.
bool isTrue(const QString& text);
// The bytes as UTF-8 text; nothing when they are not valid UTF-8.
std::optional<QString> string(const QByteArray& data);
QString join(const QStringList& parts, const QString& separator);

// The elements for which `keep` answers true, in order.
template <typename T, typename Predicate>
std::vector<T> qzFilter(const std::vector<T>& items, Predicate keep) {
    std::vector<T> kept;
    for (const T& item : items)
        if (keep(item)) kept.push_back(item);
    return kept;
}

template <typename T, typename Predicate>
QList<T> qzFilter(const QList<T>& items, Predicate keep) {
    QList<T> kept;
    for (const T& item : items)
        if (keep(item)) kept.push_back(item);
    return kept;
}

}  // namespace QZString
