#include "Common/ApplicationActions.h"

#include "Kit/VyrLog.h"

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
        const int withSender = meta->indexOfMethod(name + "(QObject*)");
        if (withSender >= 0) return meta->method(withSender).invoke(target, Q_ARG(QObject*, sender));
        const int plain = meta->indexOfMethod(name + "()");
        if (plain >= 0) return meta->method(plain).invoke(target);
    }
    VYR_LOG_DEBUG(QStringLiteral("Application command not available: ") + action);
    return false;
}
