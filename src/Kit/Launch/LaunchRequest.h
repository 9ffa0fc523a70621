#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

// What a launch of quillo asks for: the files and addresses named on its command line, the
// import of the clipboard, or (with neither) the reopen of the application.
struct LaunchRequest {
    QList<QUrl> urls;
    bool importClipboard = false;

    bool isReopen() const { return urls.isEmpty() && !importClipboard; }
    // The command line's arguments (without the program): "--import-clipboard", files
    // (relative to `workingDirectory`), "file:" URLs, web addresses and "quillo:" links.
    static LaunchRequest fromArguments(const QStringList& arguments, const QString& workingDirectory);

    // The addresses as the application's Open call on the session bus carries them.
    QStringList urlsForBus() const;
    // What an Open call may hand over: only what a launch can name, local files by absolute
    // path and addresses; anything else is left out.
    static QList<QUrl> urlsFromBus(const QStringList& texts);
};
