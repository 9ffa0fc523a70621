#pragma once

#include <QString>

// Orders release versions such as "1.9", "1.10", "2.0b1" and "2.0".
//
// A version begins with a digit and is made of runs of digits and runs of letters, optionally
// separated by one of ".", "-" or "_". Runs of digits compare as numbers (1.10 > 1.9), runs of
// letters as text without regard to case, and at the same place a number is newer than letters
// (2.0.1 > 2.0b1). When one version runs out, the rest of the other decides: further numbers
// make it newer (2.0.1 > 2.0, while zeros alone change nothing: 2.0.0 == 2.0), letters make it a
// pre-release and so older (2.0b1 < 2.0).
class VersionComparator {
public:
    static bool isValid(const QString& version);
    // Negative, zero or positive as a is older than, the same as, or newer than b. Texts that
    // are not versions compare by the same rules as far as they go.
    static int compare(const QString& a, const QString& b);
};
