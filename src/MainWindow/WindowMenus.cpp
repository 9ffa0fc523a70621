/*
 * Builds the window's menu bar and toolbar from the rows of windowActions() and keeps their
 * actions enabled and checked as the receivers allow. buildActions() stores each row with its
 * action in commands_, which action() and revalidateActions() walk later. A triggered action goes
 * to trigger(), which calls the receiver's method by the row's name; submenus and inline items are
 * filled by name too, when their menu opens. Rows are held by reference and pointer, so the table
 * must outlive the actions.
 */
#include "MainWindow/Window.h"

#include "Common/ApplicationActions.h"
#include "Kit/QZLocalize.h"
#include "Kit/VyrLocalize.h"
#include "MainController/MainViewController.h"
#include "MainWindow/DocumentController.h"
#include "MainWindow/SmartDocument.h"

#include <QAction>
#include <QIcon>
#include <QMenuBar>
#include <QToolBar>

#include <map>

namespace {

QIcon iconFor(const char* name) {
    // Rows without an icon get a null icon. A name such as ":/a.png" is read from the Qt
    // resources, other names are looked up in the icon theme.
    if (!name || !*name) return {};
    const QString icon = QString::fromLatin1(name);
    return icon.startsWith(QLatin1Char(':')) ? QIcon(icon) : QIcon::fromTheme(icon);
}

// The desktop's bindings of the standard key, then the row's own shortcut: without a desktop
// (a bare X server) Qt knows no binding for some standard keys, such as Save As.
QList<QKeySequence> shortcutsFor(const WindowAction& row) {
    QList<QKeySequence> keys;
    if (row.standardKey != QKeySequence::UnknownKey) keys = QKeySequence::keyBindings(row.standardKey);
    if (row.shortcut) {
        const QKeySequence own = QKeySequence::fromString(QString::fromLatin1(row.shortcut), QKeySequence::PortableText);
        // The desktop may bind the same key already, and it should be listed once. The first key
        // in the list is the action's primary shortcut, so a desktop binding comes before the
        // row's own.
        if (!keys.contains(own)) keys.append(own);
    }
    return keys;
}

}  // namespace

// Worked out anew for each call, so the answer follows the window's present content and document.
// It can be null, which trigger() and populate() check.
QObject* Window::receiverOf(ActionReceiver receiver) const {
    switch (receiver) {
        case ActionReceiver::Content: return content();
        case ActionReceiver::Document: return document();
        case ActionReceiver::Documents:
            return document() && document()->documentController() ? document()->documentController()
                                                                   : DocumentController::shared();
        case ActionReceiver::Application: return ApplicationActions::target();
    }
    return nullptr;
}

// Can run again on a window that already has menus: what the last run made is taken down first.
void Window::buildActions() {
    // The content can outlive a rebuild. A connection left in place would make one request run
    // revalidateActions() several times.
    for (auto& connection : contentConnections_) disconnect(connection);
    contentConnections_.clear();
    menuBar()->clear();
    if (toolBar_) {
        removeToolBar(toolBar_);
        delete toolBar_;
    }
    for (const Command& command : commands_) delete command.action;
    commands_.clear();

    toolBar_ = addToolBar(lc(QStringLiteral("Toolbar")));
    // QMainWindow recognises a toolbar by its object name when it saves and restores its state.
    toolBar_->setObjectName(QStringLiteral("toolbar"));
    toolBar_->setMovable(false);
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);

    // The map is ordered by key, so the menu bar follows the order of the WindowMenu values, while
    // rows keep the table's order within their menu.
    std::map<WindowMenu, QMenu*> menus;
    for (const WindowAction& row : windowActions()) {
        QMenu*& menu = menus[row.menu];
        if (!menu) {
            menu = new QMenu(QZLocalize::localize(QString::fromLatin1(windowMenuTitle(row.menu))), this);
            // Commands are checked again each time a menu opens, as the state may have moved on.
            connect(menu, &QMenu::aboutToShow, this, &Window::revalidateActions);
        }
        if (row.separatorBefore) menu->addSeparator();
        const QString text = QZLocalize::localize(QString::fromLatin1(row.text));
        QAction* action = nullptr;
        if (row.submenu) {
            auto* submenu = new QMenu(text, menu);
            connect(submenu, &QMenu::aboutToShow, this, [this, &row, submenu] { populate(row, submenu); });
            action = menu->addMenu(submenu);
        } else if (row.inlineItems) {
            // An invisible mark: the receiver's items go after it each time the menu opens.
            action = new QAction(text, this);
            // Though hidden, the mark keeps its place in the menu's action list, and
            // populateInline() finds the insertion point by it.
            action->setVisible(false);
            menu->addAction(action);
            connect(menu, &QMenu::aboutToShow, this, [this, &row, menu, action] { populateInline(row, menu, action); });
        } else {
            action = new QAction(iconFor(row.icon), text, this);
            action->setShortcuts(shortcutsFor(row));
            action->setCheckable(row.checkable);
            if (row.data) action->setData(*row.data);
            connect(action, &QAction::triggered, this, [this, &row, action] { trigger(row, action); });
            menu->addAction(action);
            if (row.toolbar) toolBar_->addAction(action);
        }
        // action() searches by this name; rows that share a name are told apart by their data.
        action->setObjectName(QString::fromLatin1(row.name));
        commands_.push_back({&row, action});
    }
    for (const auto& [kind, menu] : menus) menuBar()->addMenu(menu);

    if (MainViewController* chain = content()) {
        contentConnections_.push_back(connect(chain, &QueueViewController::toolbarValidationRequested,
                                              this, &Window::revalidateActions));
        // The engine label's button opens the preferences at the text recognition.
        contentConnections_.push_back(
            connect(chain, &QueueViewController::openPreferencesOCRRequested, this, [](QObject* sender) {
                ApplicationActions::invoke(QStringLiteral("doOpenPreferencesOCR"), sender);
            }));
    }
    revalidateActions();
}

// The row's name must be that of an invokable method of the receiver, taking a QAction* when the
// row has data and nothing otherwise. The call is resolved at run time, so a misspelt name
// compiles.
void Window::trigger(const WindowAction& row, QAction* action) {
    const QString name = QString::fromLatin1(row.name);
    if (row.receiver == ActionReceiver::Application) {
        ApplicationActions::invoke(name, action);
        return;
    }
    QObject* receiver = receiverOf(row.receiver);
    if (!receiver) return;
    if (row.data)
        QMetaObject::invokeMethod(receiver, row.name, Q_ARG(QAction*, action));
    else
        QMetaObject::invokeMethod(receiver, row.name);
    // A command may change what the others can do (undo, a page removed).
    revalidateActions();
}

// The receiver fills a separate menu, whose actions are then inserted after the mark. Filling the
// open menu directly would put them behind the rows that follow the mark.
void Window::populateInline(const WindowAction& row, QMenu* menu, QAction* mark) {
    // The items of the last opening are held by a menu of their own, hung on the mark.
    if (auto* old = mark->property("items").value<QMenu*>()) {
        for (QAction* item : old->actions()) menu->removeAction(item);
        delete old;
    }
    auto* items = new QMenu(this);
    mark->setProperty("items", QVariant::fromValue(items));
    populate(row, items);
    const QList<QAction*> all = menu->actions();
    const qsizetype at = all.indexOf(mark);
    // In a menu of A, mark, B the mark is at 1 and the items go before B. With the mark last, the
    // null pointer makes insertActions() append them.
    QAction* before = at + 1 < all.size() ? all[at + 1] : nullptr;
    menu->insertActions(before, items->actions());
}

void Window::populate(const WindowAction& row, QMenu* menu) {
    if (QObject* receiver = receiverOf(row.receiver))
        QMetaObject::invokeMethod(receiver, row.name, Q_ARG(QMenu*, menu));
}

// An invalid data value matches any action of that name, so the first in table order is returned;
// null when none fits.
QAction* Window::action(const QString& name, const QVariant& data) const {
    for (const Command& command : commands_)
        if (command.action->objectName() == name && (!data.isValid() || command.action->data() == data))
            return command.action;
    return nullptr;
}

// Covers submenus and inline marks too, as commands_ holds them with the plain actions. Content
// and Document rows are disabled while their object is missing; Documents rows stay enabled.
void Window::revalidateActions() {
    MainViewController* chain = content();
    SmartDocument* doc = document();
    for (const Command& command : commands_) {
        const QString name = QString::fromLatin1(command.row->name);
        bool enabled = true;
        switch (command.row->receiver) {
            case ActionReceiver::Content: enabled = chain && chain->validateUserInterfaceItem(name); break;
            case ActionReceiver::Document: enabled = doc && doc->validateUserInterfaceItem(name); break;
            case ActionReceiver::Documents: break;
            case ActionReceiver::Application:
                enabled = ApplicationActions::validate(name, command.action);
                break;
        }
        command.action->setEnabled(enabled);
        // The check mark is asked of the content whatever the row's receiver is, and is left alone
        // without content. setChecked() does not emit triggered, so this cannot run the command.
        if (command.row->checkable && chain)
            command.action->setChecked(chain->isUserInterfaceItemChecked(name, command.action->data()));
    }
}
