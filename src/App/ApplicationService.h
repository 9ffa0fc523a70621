#pragma once

#include "Kit/Launch/LaunchRequest.h"

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

// The application's own interface on the session bus, one running instance per user session:
// the bus name and the interface are the application id, the object path follows from it
// ("/com/quillo/Quillo"). Its methods:
//   Open(as urls)  the files and addresses, as if opened from the desktop
//   Reopen()       the application is launched again without arguments
//   Import()       a new document takes the clipboard's content
//   NewDocument()  a new untitled document opens
// Each call is answered at once; its work runs from the event loop afterwards, so that a
// question the work asks cannot keep the caller waiting.
class ApplicationService : public QDBusVirtualObject {
    Q_OBJECT
public:
    enum class Claim {
        First,     // this process has the name: it is the running instance
        Taken,     // another process has it
        NoBus,     // no session bus: the program runs alone
    };

    explicit ApplicationService(const QDBusConnection& bus, const QString& name = QStringLiteral(QUILLO_APP_ID),
                                QObject* parent = nullptr);
    ~ApplicationService() override;

    // Registers the object and asks for the name; never waits for another instance.
    Claim claim();
    // Hands the request to the instance that has the name; false when it did not answer.
    static bool handOver(const QDBusConnection& bus, const LaunchRequest& request,
                         const QString& name = QStringLiteral(QUILLO_APP_ID), int timeoutMs = 15000);

    static QString objectPath(const QString& name);

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

signals:
    void openURLsRequested(const QList<QUrl>& urls);
    void reopenRequested();
    void importRequested();
    void newDocumentRequested();

private:
    QDBusConnection bus_;
    QString name_;
    bool registered_ = false;
};
