#pragma once

#include <QKeySequence>

#include <optional>
#include <vector>

// The document window's commands, one row each. The window builds its menu bar and its
// toolbar from this table: each row becomes a QAction whose objectName is the row's name,
// connected to the slot of the same name on the row's receiver. A command of its own adds a
// row in the section of its source file.
enum class WindowMenu { File, Edit, View, Document, Window, Help };

// Who carries the slot, and who tells whether the command is enabled.
enum class ActionReceiver {
    Content,      // the window's MainViewController; validateUserInterfaceItem
    Document,     // the window's SmartDocument; its validateUserInterfaceItem
    Documents,    // the DocumentController (new, open, quit); always enabled
    Application,  // the application's actions (ApplicationActions); always enabled
};

struct WindowAction {
    // The slot and the action's objectName: "doCopyText". A row with `data` calls the slot
    // with the QAction (doSqueezeParam(QAction*)), which carries the data; a submenu row calls
    // it with the QMenu (populateOpenRecent(QMenu*)) each time the menu is about to show.
    const char* name;
    // The string-table key of the menu text ("Save As..."; "..." shows as "…").
    const char* text;
    WindowMenu menu;
    ActionReceiver receiver;
    QKeySequence::StandardKey standardKey = QKeySequence::UnknownKey;
    // A shortcut in portable text ("Ctrl+Shift+T"): where no standard key fits, or beside one
    // that not every desktop binds.
    const char* shortcut = nullptr;
    // A freedesktop icon name ("document-save") or a resource path (":/icons/...").
    const char* icon = nullptr;
    bool toolbar = false;
    std::optional<int> data = std::nullopt;
    bool checkable = false;
    bool submenu = false;
    // Like a submenu, but the receiver's items stand in the menu itself, in place of the row
    // (the Window menu's list of documents).
    bool inlineItems = false;
    // A separator goes before the row in its menu.
    bool separatorBefore = false;
};

// Every row, in menu order; the menus appear in the order of WindowMenu.
const std::vector<WindowAction>& windowActions();

// The string-table key of a menu's title ("File").
const char* windowMenuTitle(WindowMenu menu);
