#pragma once

#include "Kit/Update/AppcastItem.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

// An update feed in the appcast form: an RSS 2.0 channel whose items describe releases, with
// their versions in the "sparkle" namespace (elements of the item, or attributes of its
// enclosure).
class Appcast {
public:
    enum class Error {
        None,
        NotAFeed,        // not XML, or XML that is no RSS channel
        NoItems,         // a channel that lists no release
        InvalidVersion,  // releases listed, but none with a version that can be compared
        NoWebAddress,    // releases with versions, but none with an http(s) address
    };

    struct Result {
        Error error = Error::None;
        QString detail;  // the XML reader's message for NotAFeed
        QList<AppcastItem> items;
    };

    // Relative addresses in the feed are resolved against `feedURL`. Items whose version does
    // not parse, or that give no http(s) address to fetch the release from, are left out.
    static Result parse(const QByteArray& data, const QUrl& feedURL = QUrl());

    // The newest item whose version is above `currentVersion`; none when there is none.
    static std::optional<AppcastItem> bestItem(const QList<AppcastItem>& items,
                                               const QString& currentVersion);
};
