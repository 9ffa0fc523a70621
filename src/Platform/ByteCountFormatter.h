#pragma once

#include <QString>

#include <cstdint>

namespace Platform {

// Byte counts as file sizes, in decimal units (1 KB = 1000 bytes):
//   0 -> "Zero KB", 1 -> "1 byte", below 1000 -> "N bytes",
//   KB without decimals ("12 KB"), MB with one ("1.5 MB"), GB and above with two ("1.25 GB"),
//   trailing zeros dropped ("1 MB"); halves round away from zero, and a value that rounds up
//   to 1000 of its unit is written in the next unit ("1 MB" for 999 999 bytes).
// The decimal point is always ".", so lines written to the log read the same everywhere.
class ByteCountFormatter {
public:
    static QString fileSize(std::int64_t bytes);
    // Memory sizes: the same texts in binary units (1 KB = 1024 bytes, 1 GB = 2^30 bytes).
    static QString memorySize(std::int64_t bytes);
};

}  // namespace Platform
