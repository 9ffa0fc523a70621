#pragma once

#include <QApplication>

#include <exception>

// An application whose event handlers may throw: an exception that escapes the handling of an
// event is reported to the current crash reporter as an event, and the event loop goes on.
class CrashReportingApplication : public QApplication {
    Q_OBJECT

public:
    CrashReportingApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

protected:
    // An exception that reached the application object. Reports it (crashOnException).
    virtual void reportException(const std::exception_ptr& exception);
    // Where an uncaught exception would end the process: hands it to the reporter's exception
    // capture and returns, so the application keeps running.
    virtual void crashOnException(const std::exception_ptr& exception);

public:
    // The type and text of an exception, "std::runtime_error" and "what it says".
    static QString exceptionType(const std::exception_ptr& exception);
    static QString exceptionText(const std::exception_ptr& exception);
};
