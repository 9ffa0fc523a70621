#pragma once

#include <QString>

// Writes a crash report when the process dies of SIGSEGV, SIGBUS, SIGILL, SIGFPE or SIGABRT:
// the signal, the faulting address, the release, the text of an exception that ended the
// process, the return addresses of the crashing thread's stack with the names the dynamic
// symbol table gives them, and the process's memory map, from which the next start finds
// functions and source lines (CrashReport). The handler only makes async-signal-safe calls on
// memory prepared at installation, then hands the signal on to the handler that was there before
// (the default one ends the process as usual).
class CrashSignalHandler {
public:
    static constexpr const char* reportSuffix = ".crash";

    // Replaces an earlier installation. False when the folder cannot be made.
    static bool install(const QString& directory, const QString& release,
                        const QString& environment);
    static void uninstall();
    static bool isInstalled();
    // The report that a crash of this process would write.
    static QString reportPath();
};
