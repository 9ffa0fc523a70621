/*
 * Logs an exception that escaped an event handler, as its type followed by its text, or the type
 * alone when the text is empty, and then lets the base class report it.
 */
#include "Common/VyrApplication.h"

#include "Kit/VyrLog.h"

VyrApplication::VyrApplication(int& argc, char** argv) : CrashReportingApplication(argc, argv) {}

void VyrApplication::reportException(const std::exception_ptr& exception) {
    QString text = exceptionType(exception);
    const QString what = exceptionText(exception);
    if (!what.isEmpty()) text += QStringLiteral(": ") + what;
    VYR_LOG_WARNING(QStringLiteral("Uncatched exception: %1").arg(text));
    CrashReportingApplication::reportException(exception);
}
