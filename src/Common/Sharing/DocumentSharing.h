#pragma once

#include <QDBusConnection>
#include <QString>

#include <functional>

// What a Linux desktop offers to do with a file in place of a sharing picker: a new mail with
// the file attached (xdg-email), opening it in an application the user picks (the desktop
// portal's OpenURI, else xdg-open) and the file on the clipboard for a file manager.
//
// Each operation hands the user's reason to `problem` when the desktop cannot do it (the
// tool is missing or does not start), at once or, for the portal, when it answers.
class DocumentSharing {
public:
    using Problem = std::function<void(const QString& reason)>;

    explicit DocumentSharing(const QDBusConnection& bus = QDBusConnection::sessionBus());

    void mailWithAttachment(const QString& path, const Problem& problem) const;
    void openWithApplication(const QString& path, const Problem& problem) const;
    // The file as text/uri-list (and as the copied file GNOME's file manager pastes).
    static void copyFileToClipboard(const QString& path);

private:
    static void runTool(const QString& tool, const QStringList& arguments, const Problem& problem);

    QDBusConnection bus_;
};
