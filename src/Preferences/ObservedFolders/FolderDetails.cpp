/*
 * Converts the optional folder list to compact JSON text and back. Writing goes through
 * Folder::toJson() and reading through Folder::fromJson(), one folder at a time. Reading is all or
 * nothing: the first element that fails discards the folders decoded before it.
 */
#include "Preferences/ObservedFolders/FolderDetails.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

QByteArray FolderDetails::toJsonData() const {
    QJsonArray list;
    // A missing list is written as an empty array, so it reads back as an empty list and not as a
    // missing one.
    if (folders)
        for (const Folder& folder : *folders) list.append(folder.toJson());
    QJsonObject root;
    root.insert(QStringLiteral("folders"), list);
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

std::optional<FolderDetails> FolderDetails::fromJsonData(const QByteArray& data, QString* error) {
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(data, &parse);
    if (parse.error != QJsonParseError::NoError || !document.isObject()) {
        if (error)
            *error = parse.error != QJsonParseError::NoError ? parse.errorString()
                                                             : QStringLiteral("not an object");
        return std::nullopt;
    }
    const QJsonValue value = document.object().value(QStringLiteral("folders"));
    // A success without a list: the inner optional is empty, while failures return an empty outer
    // one.
    if (value.isUndefined() || value.isNull()) return FolderDetails(std::nullopt);
    if (!value.isArray()) {
        if (error) *error = QStringLiteral("\"folders\" is not an array");
        return std::nullopt;
    }
    std::vector<Folder> list;
    for (const QJsonValue& element : value.toArray()) {
        if (!element.isObject()) {
            if (error) *error = QStringLiteral("a folder is not an object");
            return std::nullopt;
        }
        std::optional<Folder> folder = Folder::fromJson(element.toObject(), error);
        if (!folder) return std::nullopt;
        list.push_back(std::move(*folder));
    }
    return FolderDetails(std::move(list));
}
