/*
 * Orders version strings by cutting them into runs of digits and runs of ASCII letters and
 * comparing these pair by pair, where the first difference decides. When one version runs out
 * first, remainder() judges what the other has left. isValid() is a separate, stricter test that
 * compare() does not call, so compare() gives an answer for malformed text too.
 */
#include "Kit/Update/VersionComparator.h"

#include <vector>

namespace {

bool isSeparator(QChar c) {
    return c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('_');
}

bool isAsciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isAsciiLetter(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

struct Part {
    bool numeric;
    QString text;  // digits without leading zeros ("" is zero), or letters in lower case
};

// Cuts where digits and letters meet as well as at separators: "1.02b3" becomes 1, 2, b, 3.
std::vector<Part> split(const QString& version) {
    std::vector<Part> parts;
    qsizetype i = 0;
    while (i < version.size()) {
        const QChar c = version.at(i);
        if (isAsciiDigit(c)) {
            qsizetype end = i;
            while (end < version.size() && isAsciiDigit(version.at(end))) ++end;
            QString digits = version.mid(i, end - i);
            qsizetype zeros = 0;
            while (zeros < digits.size() && digits.at(zeros) == QLatin1Char('0')) ++zeros;
            // compareNumbers() relies on the zeros being gone; a run of zeros alone becomes an
            // empty text.
            parts.push_back({true, digits.mid(zeros)});
            i = end;
        } else if (isAsciiLetter(c)) {
            qsizetype end = i;
            while (end < version.size() && isAsciiLetter(version.at(end))) ++end;
            parts.push_back({false, version.mid(i, end - i).toLower()});
            i = end;
        } else {
            ++i;  // separators and anything else only divide parts
        }
    }
    return parts;
}

// Numbers of any length, compared without converting them.
int compareNumbers(const QString& a, const QString& b) {
    // Without leading zeros the longer number is the larger, so 10 beats 9. At equal length the
    // text order is the numeric order.
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// What the parts left over in the longer version say about it: newer, older or the same.
int remainder(const std::vector<Part>& parts, size_t from) {
    // Zeros decide nothing and the first other part does: after a common 1.0, "1.0.0" is the same,
    // "1.0.1" newer and "1.0b1" older.
    for (size_t i = from; i < parts.size(); ++i) {
        if (!parts[i].numeric) return -1;
        if (!parts[i].text.isEmpty()) return 1;
    }
    return 0;
}

}  // namespace

// Asks for a leading digit and single separators between other characters: "1.0-beta" passes,
// while "v1.0", "1..0" and "1.0-" do not.
bool VersionComparator::isValid(const QString& version) {
    if (version.isEmpty() || !isAsciiDigit(version.front())) return false;
    bool lastWasSeparator = false;
    for (QChar c : version) {
        if (isSeparator(c)) {
            if (lastWasSeparator) return false;
            lastWasSeparator = true;
        } else if (isAsciiDigit(c) || isAsciiLetter(c)) {
            lastWasSeparator = false;
        } else {
            return false;
        }
    }
    return !lastWasSeparator;
}

// Returns 1 when a is newer, -1 when b is, and 0 when they rank the same, which differing texts
// such as "1.0" and "1.00" can do.
int VersionComparator::compare(const QString& a, const QString& b) {
    const std::vector<Part> left = split(a);
    const std::vector<Part> right = split(b);
    const size_t common = std::min(left.size(), right.size());
    for (size_t i = 0; i < common; ++i) {
        const Part& l = left[i];
        const Part& r = right[i];
        if (l.numeric && r.numeric) {
            if (const int c = compareNumbers(l.text, r.text)) return c;
        } else if (l.numeric != r.numeric) {
            // A number outranks letters in the same place, so 1.0.1 is newer than 1.0.beta.
            return l.numeric ? 1 : -1;
        } else if (const int c = l.text.compare(r.text)) {
            return c < 0 ? -1 : 1;
        }
    }
    if (left.size() > common) return remainder(left, common);
    // The leftover belongs to b, so its verdict is turned round: "1.0" against "1.0b1" gives 1.
    if (right.size() > common) return -remainder(right, common);
    return 0;
}
