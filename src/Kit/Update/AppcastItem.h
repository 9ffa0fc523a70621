#pragma once

#include <QString>
#include <QUrl>

// One release as an update feed lists it.
struct AppcastItem {
    QString title;
    // The build the release is compared by ("sparkle:version").
    QString version;
    // The version people see ("sparkle:shortVersionString"); the build when the feed has none.
    QString displayVersion;
    // Where the release can be fetched (the enclosure, else the item's link); http or https.
    QUrl downloadURL;
    qint64 contentLength = 0;
    // Notes given in the feed itself (HTML or plain text), and a page of notes.
    QString notes;
    QUrl releaseNotesURL;
    // Read but not acted on: the feed's systems are not this one's.
    QString minimumSystemVersion;
};
