#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "Preferences/ObservedFolders/Folder.h"

// The stored form of the observed-folder list: {"folders": [folder objects in list order]}.
class FolderDetails {
public:
    // An empty list.
    FolderDetails() : folders(std::vector<Folder>{}) {}
    explicit FolderDetails(std::optional<std::vector<Folder>> list) : folders(std::move(list)) {}

    // None when the text had no "folders" (absent or null).
    std::optional<std::vector<Folder>> folders;

    // Compact JSON; the order of the keys is not fixed. An empty list gives an empty array.
    QByteArray toJsonData() const;
    // None when the data is not a JSON object, "folders" is not an array of folder objects,
    // or a folder does not decode; the reason in `error` when given.
    static std::optional<FolderDetails> fromJsonData(const QByteArray& data,
                                                     QString* error = nullptr);
};
