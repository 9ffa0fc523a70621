/*
 * Derives a folder's title and path from a URL and converts the record to and from JSON. fromJson
 * restores the three fields as stored without deriving them again, so a stored title may differ
 * from the URL's last component.
 */
#include "Preferences/ObservedFolders/Folder.h"

#include <QJsonValue>

namespace {

// "/data/scans//" becomes "/data/scans"; the size check keeps the root "/" from becoming empty.
QString withoutTrailingSlashes(QString path) {
    while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
    return path;
}

std::optional<QString> lastPathComponent(const QUrl& url) {
    const QString path = withoutTrailingSlashes(url.path());
    if (path.isEmpty()) return std::nullopt;
    // The root stands for its own name, as nothing follows its only slash.
    if (path == QLatin1String("/")) return path;
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// A text field: absent and null give none; a string its text; anything else fails.
bool readText(const QJsonObject& object, const char* key, std::optional<QString>& into,
              QString* error) {
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull()) return true;
    if (!value.isString()) {
        if (error) *error = QStringLiteral("\"%1\" is not a string").arg(QLatin1String(key));
        return false;
    }
    // Written only for a string, so an absent field leaves `into` as it was.
    into = value.toString();
    return true;
}

}  // namespace

Folder::Folder(const std::optional<QUrl>& url) {
    if (!url) {
        path_ = QString();
        return;
    }
    url_ = url->adjusted(QUrl::NormalizePathSegments);
    // Uses the URL as given: for "/a/b/.." the title is "..", while the path becomes "/a".
    title_ = lastPathComponent(*url);
    path_ = withoutTrailingSlashes(url_->isLocalFile() ? url_->toLocalFile() : url_->path());
}

QJsonObject Folder::toJson() const {
    QJsonObject object;
    // The encoded form is what the strict parse in fromJson can read back.
    if (url_) object.insert(QStringLiteral("url"), url_->toString(QUrl::FullyEncoded));
    if (title_) object.insert(QStringLiteral("title"), *title_);
    if (path_) object.insert(QStringLiteral("path"), *path_);
    return object;
}

std::optional<Folder> Folder::fromJson(const QJsonObject& object, QString* error) {
    Folder folder;
    std::optional<QString> url;
    // Stops at the first bad field, so `error` keeps that field's reason.
    if (!readText(object, "url", url, error) || !readText(object, "title", folder.title_, error) ||
        !readText(object, "path", folder.path_, error))
        return std::nullopt;
    if (url) {
        const QUrl parsed(*url, QUrl::StrictMode);
        if (!parsed.isValid()) {
            if (error) *error = QStringLiteral("\"url\" is not a URL: %1").arg(*url);
            return std::nullopt;
        }
        folder.url_ = parsed;
    }
    return folder;
}

QString Folder::description() const {
    auto text = [](const std::optional<QString>& value) {
        // Quotes keep an empty text, "", distinct from an absent one, nil.
        return value ? QStringLiteral("\"%1\"").arg(*value) : QStringLiteral("nil");
    };
    return QStringLiteral("Folder(title: %1, path: %2, url: %3)")
        .arg(text(title_), text(path_), url_ ? url_->toString() : QStringLiteral("nil"));
}
