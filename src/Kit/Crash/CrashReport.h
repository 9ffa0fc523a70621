#pragma once

#include "Kit/Crash/CrashEvent.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

// A crash report that the fatal-signal handler wrote (CrashSignalHandler), read at a later
// start and turned into the event that tells about it.
struct CrashReport {
    int signal = 0;
    int code = 0;
    std::uint64_t address = 0;
    QDateTime time;
    QString release;
    QString environment;
    QString exceptionText;       // an exception that ended the process, when one did
    std::vector<std::uint64_t> frames;  // innermost first
    QStringList symbols;         // the dynamic symbol table's names of the frames
    QByteArray maps;             // the process's memory map at the crash

    // None when the text is no crash report.
    static std::optional<CrashReport> parse(const QByteArray& text);

    static QString signalName(int signal);         // "SIGSEGV"
    static QString signalDescription(int signal);  // "Segmentation fault"

    // The exception of the event: the signal as type, its description and address as value,
    // and the stack with functions and source lines where they can be found.
    CrashException exception() const;
    // A fatal event without message, dated at the crash, of the crashed run's release.
    CrashEvent event() const;
};
