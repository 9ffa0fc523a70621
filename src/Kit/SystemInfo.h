#pragma once

#include <QString>

#include <cstdint>

// What the kernel and the system tell about this machine. Failures give "" or 0.
namespace SystemInfo {

// The machine field of uname ("x86_64", "aarch64").
QString machine();
// The kernel's release ("6.1.0-18-amd64").
QString kernelVersion();
// The distribution's name and version with the kernel's ("Debian GNU/Linux 12 (bookworm),
// kernel 6.1.0-18-amd64").
QString operatingSystemVersion();
std::int64_t physicalMemoryBytes();
// The processors configured, online or not.
int processorCount();

}  // namespace SystemInfo
