#include "Kit/Launch/LaunchRequest.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// The path relative to the working directory unless it is absolute. Not QDir's
// absoluteFilePath(), which takes a name that starts with ":" for one of the program's own
// embedded resources.
QString absolutePath(const QString& path, const QString& workingDirectory) {
    return QDir::cleanPath(path.startsWith(QLatin1Char('/')) ? path : workingDirectory + QLatin1Char('/') + path);
}

QUrl fileURL(const QString& path, const QString& workingDirectory) {
    return QUrl::fromLocalFile(absolutePath(path, workingDirectory));
}

// An argument is an address when it starts with a scheme ("https:", "quillo:", "file:"), is a
// valid URL and names no file that exists. Text that only looks like an address is taken as a
// file name, so that opening it tells the user that there is no such file.
bool isAddress(const QString& argument, const QString& workingDirectory) {
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    if (!scheme.match(argument).hasMatch() || !QUrl(argument).isValid()) return false;
    return !QFileInfo::exists(absolutePath(argument, workingDirectory));
}

}  // namespace

LaunchRequest LaunchRequest::fromArguments(const QStringList& arguments, const QString& workingDirectory) {
    LaunchRequest request;
    bool options = true;
    for (const QString& argument : arguments) {
        if (options && argument == QLatin1String("--")) {
            options = false;
        } else if (options && argument == QLatin1String("--import-clipboard")) {
            request.importClipboard = true;
        } else if (options && argument == QLatin1String("--new-document")) {
            request.newDocument = true;
        } else if (isAddress(argument, workingDirectory)) {
            const QUrl url(argument);
            // "file:scan.pdf" names a file of the working directory, as "scan.pdf" does; only
            // an absolute path means the same file to the instance it may be handed to.
            if (url.isLocalFile() && QDir::isRelativePath(url.toLocalFile()))
                request.urls << fileURL(url.toLocalFile(), workingDirectory);
            else
                request.urls << url;
        } else if (!argument.isEmpty()) {
            request.urls << fileURL(argument, workingDirectory);
        }
    }
    return request;
}

QStringList LaunchRequest::urlsForBus() const {
    QStringList texts;
    for (const QUrl& url : urls) texts << url.toString(QUrl::FullyEncoded);
    return texts;
}

QList<QUrl> LaunchRequest::urlsFromBus(const QStringList& texts) {
    QList<QUrl> urls;
    for (const QString& text : texts) {
        const QUrl url(text, QUrl::StrictMode);
        if (!url.isValid() || url.scheme().isEmpty()) continue;
        if (url.isLocalFile() && !QDir::isAbsolutePath(url.toLocalFile())) continue;
        urls << url;
    }
    return urls;
}
