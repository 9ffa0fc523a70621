/*
 * Asks uname, sysconf and Qt for facts about the machine, afresh on each call.
 */
#include "Kit/SystemInfo.h"

#include <QSysInfo>

#include <sys/utsname.h>
#include <unistd.h>

namespace SystemInfo {

QString machine() {
    struct utsname name {};
    if (::uname(&name) != 0) return {};
    return QString::fromUtf8(name.machine);
}

QString kernelVersion() {
    struct utsname name {};
    if (::uname(&name) != 0) return {};
    return QString::fromUtf8(name.release);
}

QString operatingSystemVersion() {
    return QStringLiteral("%1, kernel %2").arg(QSysInfo::prettyProductName(), kernelVersion());
}

std::int64_t physicalMemoryBytes() {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    // sysconf gives -1 for a value it cannot determine, which must not enter the product.
    if (pages <= 0 || pageSize <= 0) return 0;
    // Widened before multiplying, since long may have 32 bits: 4194304 pages of 4096 bytes are
    // 17179869184 bytes.
    return std::int64_t(pages) * pageSize;
}

int processorCount() {
    const long count = ::sysconf(_SC_NPROCESSORS_CONF);
    return count > 0 ? int(count) : 0;
}

}  // namespace SystemInfo
