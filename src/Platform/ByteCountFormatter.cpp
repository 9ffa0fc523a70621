#include "Platform/ByteCountFormatter.h"

#include <cmath>

namespace Platform {

namespace {

struct Unit {
    const char* name;
    int decimals;
};

constexpr Unit kUnits[] = {{"KB", 0}, {"MB", 1}, {"GB", 2}, {"TB", 2}, {"PB", 2}, {"EB", 2}};
constexpr int kUnitCount = int(sizeof(kUnits) / sizeof(kUnits[0]));

// `base` bytes make one KB, and `base` of each unit one of the next.
QString format(std::int64_t bytes, long double base) {
    if (bytes == 0) return QStringLiteral("Zero KB");
    const bool negative = bytes < 0;
    // Magnitude in long double: the most negative count has no positive int64 counterpart.
    const long double magnitude = std::fabs(static_cast<long double>(bytes));
    const QString sign = negative ? QStringLiteral("-") : QString();
    if (magnitude < base) {
        const auto n = static_cast<long long>(magnitude);
        return sign + QString::number(n) + (n == 1 ? QStringLiteral(" byte") : QStringLiteral(" bytes"));
    }

    long double value = magnitude / base;
    for (int u = 0; u < kUnitCount; ++u) {
        const long double scale = std::pow(10.0L, kUnits[u].decimals);
        long double rounded = std::round(value * scale) / scale;
        if (rounded >= 1000 && u + 1 < kUnitCount) {
            value /= base;
            continue;
        }
        QString text = QString::number(double(rounded), 'f', kUnits[u].decimals);
        if (text.contains(u'.')) {
            while (text.endsWith(u'0')) text.chop(1);
            if (text.endsWith(u'.')) text.chop(1);
        }
        return sign + text + u' ' + QLatin1String(kUnits[u].name);
    }
    return {};  // not reached: the last unit takes every value
}

}  // namespace

QString ByteCountFormatter::fileSize(std::int64_t bytes) {
    return format(bytes, 1000);
}

QString ByteCountFormatter::memorySize(std::int64_t bytes) {
    return format(bytes, 1024);
}

}  // namespace Platform
