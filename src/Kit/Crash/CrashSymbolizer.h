#pragma once

#include "Kit/Crash/CrashEvent.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

// One line of a process's memory map (/proc/<pid>/maps).
struct CrashMapping {
    std::uint64_t start = 0;
    std::uint64_t end = 0;
    std::uint64_t offset = 0;
    std::uint64_t inode = 0;
    QString path;
};

// Names the functions and source lines of return addresses of a process that has ended, from
// its memory map and the ELF files (and their debug information) still on disk. A file that
// was replaced since (another inode) is left unnamed rather than named wrongly.
class CrashSymbolizer {
public:
    static std::vector<CrashMapping> parseMaps(const QByteArray& text);

    explicit CrashSymbolizer(std::vector<CrashMapping> mappings);
    ~CrashSymbolizer();
    CrashSymbolizer(const CrashSymbolizer&) = delete;
    CrashSymbolizer& operator=(const CrashSymbolizer&) = delete;

    // Fills the frame's module, function, file and line where they can be found. A return
    // address (every frame but the innermost) is looked up one byte earlier, inside its call.
    void symbolize(CrashFrame& frame, bool returnAddress) const;

private:
    struct Session;
    std::vector<CrashMapping> mappings_;
    std::unique_ptr<Session> session_;
};

// The C++ name of a mangled symbol; the symbol itself when it is no C++ name.
QString demangledName(const char* symbol);
