/*
 * Keeps the Open Recent list in the user defaults and builds its menu. Each operation reads the
 * stored list afresh and changes are written back at once, so there is no copy in memory to keep
 * in step. The menu's items lead back into openDocumentWithContentsOfURL(), which notes a newly
 * opened file here again.
 */
#include "MainWindow/DocumentController.h"

#include "Kit/VyrLocalize.h"
#include "Platform/UserDefaults.h"

#include <QAction>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMenu>

namespace {

// JSON text of an array of paths, newest first, as the application's other lists are stored.
constexpr char kRecentDocumentsKey[] = "RecentDocuments";

// A missing setting, broken JSON or JSON that is not an array all give an empty list; entries that
// are not strings are skipped.
QStringList storedPaths() {
    const auto text = Platform::UserDefaults::standard().stringValue(kRecentDocumentsKey);
    QStringList paths;
    if (!text) return paths;
    for (const auto& value : QJsonDocument::fromJson(text->toUtf8()).array())
        if (value.isString()) paths << value.toString();
    return paths;
}

void storePaths(const QStringList& paths) {
    auto& defaults = Platform::UserDefaults::standard();
    defaults.setString(QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(paths))
                                             .toJson(QJsonDocument::Compact)),
                       kRecentDocumentsKey);
    defaults.synchronize();
}

}  // namespace

QStringList DocumentController::recentDocuments() const {
    QStringList existing;
    // Missing files are left out of the result but stay stored, so a file on a drive that is
    // connected again reappears.
    for (const QString& path : storedPaths())
        if (QFileInfo::exists(path)) existing << path;
    return existing;
}

void DocumentController::noteRecentDocument(const QString& path) {
    if (path.isEmpty()) return;
    QStringList paths = storedPaths();
    // Removing first avoids duplicates and moves a known path to the front: A, B, C becomes B, A,
    // C when B is noted. Paths are compared as exact text.
    paths.removeAll(path);
    paths.prepend(path);
    while (paths.size() > kMaxRecentDocuments) paths.removeLast();
    storePaths(paths);
}

void DocumentController::clearRecentDocuments() { storePaths({}); }

void DocumentController::populateOpenRecent(QMenu* menu) {
    // Emptied first, so the menu can be filled again each time without repeating items.
    menu->clear();
    const QStringList paths = recentDocuments();
    for (const QString& path : paths) {
        QAction* item = menu->addAction(QFileInfo(path).fileName());
        item->setToolTip(path);
        connect(item, &QAction::triggered, this,
                [this, path] { openDocumentWithContentsOfURL(QUrl::fromLocalFile(path)); });
    }
    if (!paths.isEmpty()) menu->addSeparator();
    QAction* clear = menu->addAction(lc(QStringLiteral("Clear Menu")));
    clear->setEnabled(!paths.isEmpty());
    connect(clear, &QAction::triggered, this, &DocumentController::clearRecentDocuments);
}
