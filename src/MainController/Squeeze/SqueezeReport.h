#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// What the user is told once every page was squeezed: how much the document's size changed,
// against the larger of the size last loaded and the size before the command.
class SqueezeReport {
public:
    // The new size in percent of that reference; none without a reference (nothing loaded and
    // nothing counted before).
    static std::optional<double> percent(qint64 newBytes, qint64 oldBytes, qint64 originalBytes);

    // The notification's line, localised: "The file size reduction of 30% to 700 KB." or the
    // increase. None when the percentage rounds to 100 (halves away from zero), and without a
    // reference.
    static std::optional<QString> subtitle(qint64 newBytes, qint64 oldBytes, qint64 originalBytes);

    // The localised format with "%.0f" as `value` without decimals, "%@" as `text` and "%%"
    // as "%".
    static QString fill(const QString& format, double value, const QString& text);
};
