/*
 * Extracts the conversation id from a support link, passing the query on still percent-encoded so
 * that an escaped "&" does not split a value.
 */
#include "Kit/Support/SupportLink.h"

#include "Kit/QZString.h"

namespace SupportLink {

std::optional<QString> threadId(const QUrl& url) {
    if (url.host() != QLatin1String("support")) return std::nullopt;
    const QMap<QString, QString> query = QZString::parseQuery(url.query(QUrl::FullyEncoded));
    const auto thread = query.constFind(QStringLiteral("threadId"));
    if (thread == query.constEnd()) return std::nullopt;
    return thread.value();
}

}  // namespace SupportLink
