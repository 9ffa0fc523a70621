#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

// What a launch of quillo asks for: the files and addresses named on its command line, the
// import of the clipboard, a new document, or (with none of them) the reopen of the
// application.
struct LaunchRequest {
    QList<QUrl> urls;
    bool importClipboard = false;
    bool newDocument = false;

    bool isReopen() const { return urls.isEmpty() && !importClipboard && !newDocument; }
    // The command line's arguments (without the program): "--import-clipboard",
    // "--new-document", files
    // (relative to `workingDirectory`), "file:" URLs, web addresses and "quillo:" links.
    static LaunchRequest fromArguments(const QStringList& arguments, const QString& workingDirectory);

    // The addresses as the application's Open call on the session bus carries them.
    QStringList urlsForBus() const;
    // What an Open call may hand over: only what a launch can name, local files by absolute
    // path and addresses; anything else is left out.
    static QList<QUrl> urlsFromBus(const QStringList& texts);
};
