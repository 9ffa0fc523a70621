#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

// An interactive screenshot of the desktop: the user picks an area and the capture writes it
// as a PNG file, or writes nothing when the user cancels. It runs without blocking the caller
// and reports its end with finished(), written file or not. One capture per object.
class ScreenCapture : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~ScreenCapture() override;

    // The capture this desktop offers: the command of the setting "ScreenshotCommand" when it
    // has one, else the desktop portal's Screenshot when the session bus has the portal, else
    // the first installed capture tool. None when there is none of these.
    static std::unique_ptr<ScreenCapture> forDesktop();

    // Starts the capture into `path` (a file that does not exist yet).
    virtual void capture(const QString& path) = 0;
    // What was run, for the log: the tool's arguments, or the portal's call.
    virtual QStringList arguments() const = 0;

signals:
    void finished();
};
