#include "Kit/ProductSite.h"

#include <QDesktopServices>

QUrl ProductSite::baseAddress() { return QUrl(QStringLiteral(QUILLO_WEB_SITE)); }

QUrl ProductSite::url(const QString& pathAndQuery) {
    // Joined as text: the path and query are fixed texts of ours, and a fragment must stay one.
    QString base = baseAddress().toString(QUrl::StripTrailingSlash);
    return QUrl(base + pathAndQuery, QUrl::StrictMode);
}

QUrl ProductSite::helpURL(const QString& topic) {
    return url(QStringLiteral("/help?ref=app&kw=%1#%1").arg(topic));
}

bool ProductSite::open(const QUrl& url) { return QDesktopServices::openUrl(url); }
