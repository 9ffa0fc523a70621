#include "Kit/Launch/LaunchRequest.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// An argument is an address when it starts with a scheme ("https:", "quillo:", "file:") and
// names no file that exists.
bool isAddress(const QString& argument, const QString& workingDirectory) {
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    if (!scheme.match(argument).hasMatch()) return false;
    return !QFileInfo::exists(QDir(workingDirectory).absoluteFilePath(argument));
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
        } else if (isAddress(argument, workingDirectory)) {
            request.urls << QUrl(argument);
        } else if (!argument.isEmpty()) {
            request.urls << QUrl::fromLocalFile(QDir::cleanPath(QDir(workingDirectory).absoluteFilePath(argument)));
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
