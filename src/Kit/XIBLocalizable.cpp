/*
 * Watches the events of the whole application and treats the setting of one dynamic property as a
 * request to localise that widget.
 */
#include "Kit/XIBLocalizable.h"

#include "Kit/QZLocalize.h"

#include <QCoreApplication>
#include <QDynamicPropertyChangeEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

void XIBLocalizable::install() {
    QCoreApplication* app = QCoreApplication::instance();
    // The filter is a direct child of the application, so a second call finds it and does nothing.
    if (!app || app->findChild<XIBLocalizable*>(QString(), Qt::FindDirectChildrenOnly)) return;
    app->installEventFilter(new XIBLocalizable(app));
}

bool XIBLocalizable::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::DynamicPropertyChange) return false;
    auto* change = static_cast<QDynamicPropertyChangeEvent*>(event);
    if (change->propertyName() != propertyName) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // Clearing the property below sends this event again, with no value.
    if (!widget || !widget->property(propertyName).isValid()) return false;
    widget->setProperty(propertyName, QVariant());
    // The widget is the timer's context as well: if it is destroyed first, the call is dropped.
    QTimer::singleShot(0, widget, [widget] { QZLocalize::localize(widget); });
    return false;
}
