#pragma once

#include <QString>
#include <QUrl>

// Pages of the product web site. Its base address (secure scheme, no path) is a value of the
// build (BuildSettings::webSite); every link is that address followed by a fixed path and query.
class ProductSite {
public:
    static QUrl baseAddress();
    // The base address followed by `pathAndQuery`, such as "/help?ref=app".
    static QUrl url(const QString& pathAndQuery);
    // The help page of a topic: "/help?ref=app&kw=<topic>#<topic>".
    static QUrl helpURL(const QString& topic);

    // Opens the page in the user's browser; false when no browser took it.
    static bool open(const QUrl& url);
    static bool openHelp(const QString& topic) { return open(helpURL(topic)); }
};
