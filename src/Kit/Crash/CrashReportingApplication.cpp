/*
 * Turns exceptions that escape Qt event delivery into crash reports while the event loop keeps
 * running. The catch-all in notify() passes the exception through two virtual hooks,
 * reportException() and then crashOnException(), so a subclass can step in at either point. The
 * second hook gives the type and text to the current reporter, and without a reporter the
 * exception is dropped.
 */
#include "Kit/Crash/CrashReportingApplication.h"

#include "Kit/Crash/CrashReporter.h"
#include "Kit/Crash/CrashSymbolizer.h"

#include <cxxabi.h>

#include <typeinfo>

CrashReportingApplication::CrashReportingApplication(int& argc, char** argv)
    : QApplication(argc, argv) {}

bool CrashReportingApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportException(std::current_exception());
    }
    // Reached only after an exception: tells the sender that the event was not handled.
    return false;
}

void CrashReportingApplication::reportException(const std::exception_ptr& exception) {
    crashOnException(exception);
}

void CrashReportingApplication::crashOnException(const std::exception_ptr& exception) {
    if (auto reporter = CrashReporter::current())
        reporter->captureException(exceptionType(exception), exceptionText(exception));
}

QString CrashReportingApplication::exceptionType(const std::exception_ptr& exception) {
    if (!exception) return {};
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        return demangledName(typeid(e).name());
    } catch (...) {
        // A catch-all has no object to ask, but the runtime still knows the type: a thrown int is
        // reported as "int".
        if (const std::type_info* type = abi::__cxa_current_exception_type())
            return demangledName(type->name());
    }
    return QStringLiteral("unknown exception");
}

QString CrashReportingApplication::exceptionText(const std::exception_ptr& exception) {
    if (!exception) return {};
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
    }
    return {};
}
