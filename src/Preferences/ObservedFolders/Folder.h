#pragma once

#include <QJsonObject>
#include <QString>
#include <QUrl>
#include <optional>

// One observed folder: its file URL in standardised form, its name as the user chose it, and
// its file-system path. Every field is optional in the stored form.
class Folder {
public:
    // `url` standardised ("." and ".." resolved, empty components dropped); the title is the
    // last component of the URL as given; the path is that of the standardised URL, and
    // empty (but present) without a URL.
    explicit Folder(const std::optional<QUrl>& url);

    const std::optional<QUrl>& url() const { return url_; }
    const std::optional<QString>& title() const { return title_; }
    const std::optional<QString>& path() const { return path_; }

    // The stored object: "url" (absolute text), "title" and "path", each only when present.
    QJsonObject toJson() const;
    // Absent and null keys give absent fields; a "url" that is not URL text, or a value of
    // another type, gives none, with the reason in `error` when given. Other keys are ignored.
    static std::optional<Folder> fromJson(const QJsonObject& object, QString* error = nullptr);

    // "Folder(title: …, path: …, url: …)", for diagnostics.
    QString description() const;

    bool operator==(const Folder& other) const = default;

private:
    Folder() = default;

    std::optional<QUrl> url_;
    std::optional<QString> title_;
    std::optional<QString> path_;
};
