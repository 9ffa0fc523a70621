#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace fixtures {

// A private X display for end-to-end tests: an Xvfb server on a display number of its own
// choosing (-displayfd) with the openbox window manager, real input through xdotool and
// screenshots of the whole screen. Both servers end with the session.
class X11Session {
public:
    X11Session();
    ~X11Session();
    X11Session(const X11Session&) = delete;
    X11Session& operator=(const X11Session&) = delete;

    // False when Xvfb, openbox or xdotool is missing or did not start; `error()` says why.
    bool isValid() const { return valid_; }
    QString error() const { return error_; }
    QString display() const { return display_; }

    // This process's environment with DISPLAY set to the session's display.
    QProcessEnvironment environment() const;

    // Runs a program on the display and answers its standard output; `exitCode` gets -1 when
    // it did not finish within the time.
    QString run(const QString& program, const QStringList& arguments, int* exitCode = nullptr,
                int timeoutMs = 10000) const;
    QString xdotool(const QStringList& arguments, int* exitCode = nullptr) const;

    // Ids of the visible windows whose title matches the regular expression.
    QStringList windows(const QString& title) const;
    // Waits for a visible window of that title that `accept` takes (any, without it); answers
    // its id, or an empty text after the time.
    QString waitForWindow(const QString& title, int timeoutMs = 15000,
                          const std::function<bool(const QString&)>& accept = {}) const;
    // Width and height of a window's contents.
    QSize windowSize(const QString& id) const;
    // Moves the real pointer to a point of a window's contents.
    void moveMouse(const QString& id, const QPoint& point) const;
    // A real click of a mouse button (1 the left, 3 the right) at a point of a window's contents.
    void click(const QString& id, const QPoint& point, int button = 1) const;
    // Real key presses into a window, brought to the front first: each key of the sequence
    // ("ctrl+s", "Return") pressed in turn.
    void keys(const QString& id, const QStringList& sequence) const;
    // Types a text into a window, brought to the front first, a key every `delayMs`.
    void type(const QString& id, const QString& text, int delayMs = 20) const;
    // Presses `key` in a window again and again until a window of that title shows (a busy
    // program may ignore it for a while); answers its id, or an empty text after the time.
    QString pressUntilWindow(const QString& id, const QString& key, const QString& title,
                             int timeoutMs) const;

    // Saves the whole screen as a PNG file (folders made as needed).
    bool screenshot(const QString& path) const;

private:
    std::unique_ptr<QProcess> xvfb_;
    std::unique_ptr<QProcess> windowManager_;
    QString display_;
    QString error_;
    bool valid_ = false;
};

}  // namespace fixtures
