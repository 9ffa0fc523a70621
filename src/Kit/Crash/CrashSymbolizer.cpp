/*
 * Turns raw addresses from a dead process into module, function and source line. The text of its
 * memory map is parsed into mappings, the constructor registers the mapped ELF files with libdwfl
 * at the addresses they had then, and symbolize() looks up single frames against both. Lookups
 * fill in what they find and leave the other fields of the frame as they were.
 */
#include "Kit/Crash/CrashSymbolizer.h"

#include <QFile>
#include <QList>
#include <QMap>

#include <elfutils/libdwfl.h>

#include <cxxabi.h>
#include <sys/stat.h>

#include <cstdlib>

QString demangledName(const char* symbol) {
    if (!symbol || !*symbol) return {};
    int status = 0;
    char* name = abi::__cxa_demangle(symbol, nullptr, nullptr, &status);
    QString text = QString::fromUtf8(status == 0 && name ? name : symbol);
    // The demangler allocates with malloc, so its result is freed once the QString holds a copy.
    // On failure it is null, which free() accepts.
    std::free(name);
    return text;
}

// "7f00-8f00 r-xp 1000 08:01 42 /opt/a b.so" gives start 0x7f00, end 0x8f00, offset 0x1000, inode
// 42 and the path "/opt/a b.so". Lines with too few fields or unreadable numbers are skipped, and
// an anonymous mapping keeps an empty path.
std::vector<CrashMapping> CrashSymbolizer::parseMaps(const QByteArray& text) {
    std::vector<CrashMapping> mappings;
    for (const QByteArray& line : text.split('\n')) {
        // start-end perms offset dev inode [path]
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 5) continue;
        const qsizetype dash = fields[0].indexOf('-');
        if (dash < 0) continue;
        CrashMapping m;
        bool ok1 = false, ok2 = false, ok3 = false, ok4 = false;
        m.start = fields[0].left(dash).toULongLong(&ok1, 16);
        m.end = fields[0].mid(dash + 1).toULongLong(&ok2, 16);
        m.offset = fields[2].toULongLong(&ok3, 16);
        m.inode = fields[4].toULongLong(&ok4, 10);
        if (!ok1 || !ok2 || !ok3 || !ok4) continue;
        if (fields.size() > 5) {
            // Paths may hold spaces: everything after the inode.
            const qsizetype at = line.indexOf(fields[5], line.indexOf(fields[4]) + fields[4].size());
            m.path = QString::fromUtf8(line.mid(at).trimmed());
        }
        mappings.push_back(std::move(m));
    }
    return mappings;
}

// Owns the libdwfl handle, which ends with the symbolizer, and keeps the library's types out of
// the header. The handle is null when dwfl_begin() failed.
struct CrashSymbolizer::Session {
    Dwfl* dwfl = nullptr;
    ~Session() {
        if (dwfl) dwfl_end(dwfl);
    }
};

namespace {

// libdwfl keeps a pointer to this table, so it has to outlive every session.
const Dwfl_Callbacks kCallbacks = {
    .find_elf = dwfl_build_id_find_elf,
    .find_debuginfo = dwfl_standard_find_debuginfo,
    .section_address = dwfl_offline_section_address,
    .debuginfo_path = nullptr,
};

bool sameFile(const CrashMapping& mapping) {
    struct stat info {};
    if (::stat(QFile::encodeName(mapping.path).constData(), &info) != 0) return false;
    return std::uint64_t(info.st_ino) == mapping.inode;
}

}  // namespace

CrashSymbolizer::CrashSymbolizer(std::vector<CrashMapping> mappings)
    : mappings_(std::move(mappings)), session_(std::make_unique<Session>()) {
    session_->dwfl = dwfl_begin(&kCallbacks);
    // Without a libdwfl session the object still works, but symbolize() can then fill in only the
    // module.
    if (!session_->dwfl) return;
    dwfl_report_begin(session_->dwfl);
    // Each file once, at the address of its first mapping (its ELF header).
    QMap<QString, std::uint64_t> bases;
    for (const CrashMapping& m : mappings_) {
        // Entries such as "[heap]" have no leading slash and no file behind them. A mapping with
        // another offset does not start at the ELF header, so its address is not the base of the
        // file.
        if (!m.path.startsWith(u'/') || m.offset != 0 || bases.contains(m.path)) continue;
        if (!sameFile(m)) continue;
        bases.insert(m.path, m.start);
    }
    for (auto it = bases.cbegin(); it != bases.cend(); ++it) {
        const QByteArray path = QFile::encodeName(it.key());
        // The descriptor -1 makes libdwfl open the file by its path.
        dwfl_report_elf(session_->dwfl, path.constData(), path.constData(), -1, it.value(), false);
    }
    dwfl_report_end(session_->dwfl, nullptr, nullptr);
}

CrashSymbolizer::~CrashSymbolizer() = default;

void CrashSymbolizer::symbolize(CrashFrame& frame, bool returnAddress) const {
    for (const CrashMapping& m : mappings_) {
        // The end is exclusive: 0x2000 belongs to the mapping 2000-3000, not to 1000-2000.
        if (frame.address >= m.start && frame.address < m.end) {
            if (!m.path.isEmpty()) frame.module = m.path;
            break;
        }
    }
    if (!session_->dwfl) return;
    // A return address points behind the call, possibly at the next source line or even the next
    // function. A five-byte call at 0x1000 returns to 0x1005 and is looked up at 0x1004. Zero is
    // left alone, as subtracting would wrap around.
    const Dwarf_Addr address = frame.address - (returnAddress && frame.address > 0 ? 1 : 0);
    Dwfl_Module* module = dwfl_addrmodule(session_->dwfl, address);
    if (!module) return;
    if (const char* name = dwfl_module_addrname(module, address)) frame.function = demangledName(name);
    // Found only with debug information; a frame can have a function name and no source line.
    if (Dwfl_Line* line = dwfl_module_getsrc(module, address)) {
        int lineNumber = 0;
        if (const char* file = dwfl_lineinfo(line, nullptr, &lineNumber, nullptr, nullptr, nullptr)) {
            frame.file = QString::fromUtf8(file);
            frame.line = lineNumber;
        }
    }
}
