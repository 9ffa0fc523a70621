#pragma once

#include "Kit/Crash/CrashReportingApplication.h"

// The application class: an exception that escapes the handling of an event is logged as a
// warning and reported, and the application goes on.
class VyrApplication : public CrashReportingApplication {
    Q_OBJECT

public:
    VyrApplication(int& argc, char** argv);

protected:
    void reportException(const std::exception_ptr& exception) override;
};
