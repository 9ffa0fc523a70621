#pragma once

#include <QPointer>
#include <QString>

class QAction;
class QObject;

// How the document window reaches the application's own commands (preferences, support,
// updates, the web links) without knowing the application: the application installs the
// object that carries them as slots, and the window invokes them by name. Main thread only.
class ApplicationActions {
public:
    // The installed object; none until the application installs one.
    static QObject* target();
    static void setTarget(QObject* target);

    // Calls the slot `action` of the target, with `sender` when the slot takes a QObject*.
    // Without a target, or when it has no such slot, it logs the command and does nothing.
    // Answers whether a slot was called.
    static bool invoke(const QString& action, QObject* sender = nullptr);
    // Whether the command is enabled: the target's validateUserInterfaceItem(QString, QAction*)
    // answers when it has one (it may also show or hide the item); enabled otherwise.
    static bool validate(const QString& action, QAction* item);

private:
    static QPointer<QObject>& installed();
};
