#pragma once

#include <QObject>

// Lets an interface file localise a widget (a view, a menu) and everything below it by setting
// the dynamic property "localizeName" to any value: in Qt Designer, add a string property of
// that name. The widget is localised with QZLocalize::localize once the form is complete (when
// control returns to the event loop, after uic has set the form's texts), and the property is
// cleared at once, so reading it gives nothing. Nothing is stored.
//
// install() adds the watcher to the application; it is installed when the application object
// is created. Main thread only.
class XIBLocalizable : public QObject {
    Q_OBJECT

public:
    static constexpr const char* propertyName = "localizeName";

    static void install();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
