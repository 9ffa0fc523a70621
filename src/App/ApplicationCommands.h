#pragma once

#include <QObject>

// The application's own commands that the document windows invoke by name through
// ApplicationActions: for now the preferences window, opened as it is or at its text
// recognition tab. main() installs one for the process.
class ApplicationCommands : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

public slots:
    void doOpenPreferences(QObject* sender = nullptr);
    void doOpenPreferencesOCR(QObject* sender = nullptr);
};
