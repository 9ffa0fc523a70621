#pragma once

#include <QFileDialog>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "Preferences/ObservedFolders/Folder.h"
#include "Preferences/ObservedFolders/FolderDetails.h"

class FolderListModel;
class QTableView;

// A list of folders the user keeps: folders are added through a folder dialog and removed
// from the list's selection; the list is stored as JSON text under "ObservedFolders" after
// every change and read back each time the tab is about to be shown. The list is kept,
// nothing more: nothing watches these folders, and no command of the application opens the
// tab (no window holds it). Main thread only.
class ObserveFoldersTab : public QWidget {
    Q_OBJECT

public:
    explicit ObserveFoldersTab(QWidget* parent = nullptr);
    ~ObserveFoldersTab() override;

    const std::vector<Folder>& folders() const { return folders_; }
    // Every assignment prints "Did change " and the new list.
    void setFolders(std::vector<Folder> folders);

    QTableView* listView() const { return listView_; }
    FolderListModel* arrayController() const { return arrayController_; }
    // The folder dialog while it is open.
    QFileDialog* openPanel() const { return openPanel_; }

    // The list's JSON text, also printed.
    QString foldersJSON() const;
    // Stores foldersJSON() under "ObservedFolders".
    void saveFolders();
    static std::optional<FolderDetails> decodeFolderDetails(const QString& text);
    // The stored list in place of the shown one, when the store holds a decodable list.
    void loadFolders();

public slots:
    // Opens the folder dialog on the tab's window; a folder chosen goes last in the list.
    void addFolder(QObject* sender = nullptr);
    // Removes the selected folders and stores the list.
    void doRemoveFolder(QObject* sender = nullptr);
    void doOpenHelp();

signals:
    void foldersChanged();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void panelFinished(int result);

    std::vector<Folder> folders_;
    QTableView* listView_;
    FolderListModel* arrayController_;
    QPointer<QFileDialog> openPanel_;
};
