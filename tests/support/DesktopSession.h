#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <memory>

namespace fixtures {

// A desktop of the test's own: an Xvfb server on a free display (-displayfd) with openbox as
// window manager. Programs started with environment() show their windows there; xdotool
// drives them with real input, and screenshots go under the build folder.
class DesktopSession {
public:
    DesktopSession();
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    // False when Xvfb, openbox or xdotool is missing or did not start.
    bool isValid() const { return valid_; }
    QString why() const { return why_; }
    QString display() const { return display_; }
    // This environment with DISPLAY set to the session and Qt on X11.
    QProcessEnvironment environment() const;

    // Runs xdotool with the arguments; its standard output.
    QString xdotool(const QStringList& arguments, int timeoutMs = 15000) const;
    // Waits until a window whose name matches the pattern is shown, raises and focuses it;
    // its id, or an empty text.
    QString activateWindow(const QString& namePattern, int timeoutMs = 15000) const;
    // The whole screen as PNG under <build>/screenshots/; the file's path.
    QString screenshot(const QString& name) const;

private:
    bool valid_ = false;
    QString why_;
    QString display_;
    std::unique_ptr<QProcess> xvfb_;
    std::unique_ptr<QProcess> windowManager_;
};

}  // namespace fixtures
