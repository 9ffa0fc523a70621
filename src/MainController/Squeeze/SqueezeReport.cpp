/*
 * Turns three byte counts into the sentence about the size change. subtitle() gets its figure from
 * percent(), drops it when there is nothing worth telling, and lets fill() put the values into the
 * localised format. It holds no state.
 */
#include "MainController/Squeeze/SqueezeReport.h"

#include "Kit/VyrLocalize.h"
#include "Platform/ByteCountFormatter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

std::optional<double> SqueezeReport::percent(qint64 newBytes, qint64 oldBytes,
                                             qint64 originalBytes) {
    // With 700 new, 1000 old and 800 original bytes the reference is 1000, which gives 70 percent.
    const qint64 reference = std::max(originalBytes, oldBytes);
    if (reference <= 0) return std::nullopt;
    return double(newBytes) * 100.0 / double(reference);
}

std::optional<QString> SqueezeReport::subtitle(qint64 newBytes, qint64 oldBytes,
                                               qint64 originalBytes) {
    const std::optional<double> value = percent(newBytes, oldBytes, originalBytes);
    // 99.6 rounds to 100 and yields no line; 99.4 passes, and its difference of 0.6 is written as
    // 1%.
    if (!value || std::round(*value) == 100.0) return std::nullopt;
    const QString size = Platform::ByteCountFormatter::fileSize(newBytes);
    if (*value < 100)
        return fill(lc(QStringLiteral("The file size reduction of %.0f%% to %@.")), 100 - *value,
                    size);
    return fill(lc(QStringLiteral("The file size increase of %.0f%% to %@.")), *value - 100, size);
}

QString SqueezeReport::fill(const QString& format, double value, const QString& text) {
    // As printf writes it: the unrounded value to no decimals, without grouping.
    char number[64];
    std::snprintf(number, sizeof number, "%.0f", value);
    QString filled;
    // One pass over the format, so a percent sign inside the inserted text is not taken for a
    // placeholder.
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QStringView rest = QStringView(format).mid(i);
        if (rest.startsWith(u"%.0f")) {
            filled += QLatin1String(number);
            // The loop's own step adds the fourth character of the placeholder.
            i += 3;
        } else if (rest.startsWith(u"%@")) {
            filled += text;
            i += 1;
        } else if (rest.startsWith(u"%%")) {
            filled += QLatin1Char('%');
            i += 1;
        } else {
            filled += format[i];
        }
    }
    return filled;
}
