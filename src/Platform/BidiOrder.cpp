/*
 * Reorders text from reading order to display order with a single level of direction runs. Each
 * character is classed, neutrals are settled from their surroundings, and equal neighbours are
 * gathered into runs that are then reversed as needed. visualOrder() applies the resulting indexes
 * to the text.
 */
#include "Platform/BidiOrder.h"

#include <QChar>

#include <algorithm>

namespace Platform {
namespace {

// Gives 1 for right-to-left, 0 for left-to-right and -1 for neutral. Digits count as
// left-to-right, so a number keeps its digit order inside right-to-left text.
int direction(char32_t c) {
    switch (QChar::direction(c)) {
    case QChar::DirR:
    case QChar::DirAL:
    case QChar::DirRLE:
    case QChar::DirRLO:
    case QChar::DirRLI:
        return 1;
    case QChar::DirL:
    case QChar::DirEN:
    case QChar::DirAN:
    case QChar::DirLRE:
    case QChar::DirLRO:
    case QChar::DirLRI:
        return 0;
    default:
        return -1;
    }
}

}  // namespace

std::vector<size_t> bidiPermutation(const std::u32string& text) {
    const size_t n = text.size();
    std::vector<int> rtl(n);
    int base = -1;
    for (size_t i = 0; i < n; ++i) {
        rtl[i] = direction(text[i]);
        // The first character with a direction sets the base for the whole text, even if it is a
        // digit.
        if (base < 0 && rtl[i] >= 0) base = rtl[i];
    }
    if (base < 0) base = 0;
    // Neutrals take the direction of their neighbours when both agree, else the base's.
    for (size_t i = 0; i < n; ++i) {
        if (rtl[i] >= 0) continue;
        size_t j = i;
        while (j < n && rtl[j] < 0) ++j;
        const int before = i > 0 ? rtl[i - 1] : base;
        const int after = j < n ? rtl[j] : base;
        std::fill(rtl.begin() + long(i), rtl.begin() + long(j), before == after ? before : base);
        // The whole neutral stretch is settled, so the loop goes on at j.
        i = j - 1;
    }
    std::vector<std::vector<size_t>> runs;
    std::vector<int> runDirection;
    for (size_t i = 0; i < n; ++i) {
        if (runs.empty() || runDirection.back() != rtl[i]) {
            runs.emplace_back();
            runDirection.push_back(rtl[i]);
        }
        runs.back().push_back(i);
    }
    for (size_t r = 0; r < runs.size(); ++r)
        if (runDirection[r] == 1) std::reverse(runs[r].begin(), runs[r].end());
    // With A and B right-to-left, "AB 12" has base 1 and the space joins AB. The runs 0 1 2 and 3
    // 4 become 2 1 0 and 3 4, then swap, giving 3 4 2 1 0.
    if (base == 1) std::reverse(runs.begin(), runs.end());
    std::vector<size_t> order;
    order.reserve(n);
    for (const auto& run : runs) order.insert(order.end(), run.begin(), run.end());
    return order;
}

std::u32string visualOrder(const std::u32string& text) {
    std::u32string result;
    result.reserve(text.size());
    for (size_t i : bidiPermutation(text)) result += text[i];
    return result;
}

}  // namespace Platform
