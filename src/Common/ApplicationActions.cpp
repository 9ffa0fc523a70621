/*
 * Finds a command's method by name at run time, through the Qt meta-object of the one installed
 * object. Calling a command and checking it both read the same static weak pointer, so a target
 * that has been destroyed counts as none installed.
 */
#include "Common/ApplicationActions.h"

#include "Kit/VyrLog.h"

#include <QAction>
#include <QMetaMethod>
#include <QObject>

QPointer<QObject>& ApplicationActions::installed() {
    static QPointer<QObject> target;
    return target;
}

QObject* ApplicationActions::target() { return installed(); }

void ApplicationActions::setTarget(QObject* target) { installed() = target; }

bool ApplicationActions::invoke(const QString& action, QObject* sender) {
    QObject* target = installed();
    if (target) {
        const QMetaObject* meta = target->metaObject();
        const QByteArray name = action.toLatin1();
        // The form that takes a sender wins when the target has both. The lookup compares
        // signature text, so the parameter list must be spelled exactly like this.
        const int withSender = meta->indexOfMethod(name + "(QObject*)");
        if (withSender >= 0) return meta->method(withSender).invoke(target, Q_ARG(QObject*, sender));
        const int plain = meta->indexOfMethod(name + "()");
        if (plain >= 0) return meta->method(plain).invoke(target);
    }
    VYR_LOG_DEBUG(QStringLiteral("Application command not available: ") + action);
    return false;
}

bool ApplicationActions::validate(const QString& action, QAction* item) {
    QObject* target = installed();
    if (!target) return true;
    const QMetaObject* meta = target->metaObject();
    const int index = meta->indexOfMethod("validateUserInterfaceItem(QString,QAction*)");
    if (index < 0) return true;
    bool enabled = true;
    // A direct call can hand back a value, which a queued one cannot; `enabled` keeps its true if
    // the call fails.
    meta->method(index).invoke(target, Qt::DirectConnection, Q_RETURN_ARG(bool, enabled), Q_ARG(QString, action),
                               Q_ARG(QAction*, item));
    return enabled;
}
