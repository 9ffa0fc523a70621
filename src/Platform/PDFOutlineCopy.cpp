/*
 * Rebuilds a source's outline in another document in two passes. Reader::list walks the source's
 * /First and /Next chains and returns a tree of Entry values whose dictionaries are new indirect
 * objects in the output, not yet linked to each other. Entries whose target is refused are dropped
 * on the way, so link can set /Parent, /Prev, /Next, /First, /Last and /Count only once the tree
 * is final. copiedOutline runs both passes and adds the root.
 */
#include "Platform/PDFOutlineCopy.h"

#include "Platform/PDFDestinations.h"
#include "Platform/PDFObjectCopy.h"

#include <cstdio>
#include <set>
#include <vector>

namespace Platform {
namespace {

// Deeper than any real outline: a broken one.
constexpr int kMaxDepth = 64;
constexpr int kMaxEntries = 200000;

struct Entry {
    QPDFObjectHandle dict;
    std::vector<Entry> kids;
    bool open = false;
};

class Reader {
public:
    Reader(QPDF& out, PDFDestinations& destinations, bool withStructure)
        : m_out(out), m_destinations(destinations), m_withStructure(withStructure) {}

    // The seen set and the entry count are shared by all levels, so an entry that points back at
    // an ancestor ends the list that meets it. Direct dictionaries have no object number to
    // remember; the depth and the entry count bound those.
    std::vector<Entry> list(QPDFObjectHandle first, int depth) {
        std::vector<Entry> result;
        for (QPDFObjectHandle item = first; item.isDictionary(); item = item.getKey("/Next")) {
            if ((item.isIndirect() && !m_seen.insert(item.getObjGen()).second) ||
                depth > kMaxDepth || ++m_entries > kMaxEntries) {
                ++m_cut;
                break;
            }
            // Children are read before the entry is judged, since they move up into this list when
            // it is dropped.
            std::vector<Entry> kids = list(item.getKey("/First"), depth + 1);
            QPDFObjectHandle made = QPDFObjectHandle::newDictionary();
            QPDFObjectHandle title = item.getKey("/Title");
            made.replaceKey("/Title", QPDFObjectHandle::newString(
                                          title.isString() ? title.getStringValue() : ""));
            // Stays true for an entry with neither key, which is a heading. /Dest wins over /A
            // when both are present.
            bool leads = true;
            if (item.hasKey("/Dest")) {
                std::optional<QPDFObjectHandle> to = m_destinations.destination(item.getKey("/Dest"));
                if (to) made.replaceKey("/Dest", *to);
                leads = bool(to);
            } else if (item.hasKey("/A")) {
                std::optional<QPDFObjectHandle> to = m_destinations.action(item.getKey("/A"));
                if (to) made.replaceKey("/A", *to);
                leads = bool(to);
            }
            if (!leads) {
                ++m_dropped;
                for (Entry& kid : kids) result.push_back(std::move(kid));
                continue;
            }
            for (const char* key : {"/C", "/F"})
                if (item.hasKey(key)) made.replaceKey(key, copyForeign(m_out, item.getKey(key)));
            if (m_withStructure && item.getKey("/SE").isDictionary())
                made.replaceKey("/SE", copyForeign(m_out, item.getKey("/SE")));
            QPDFObjectHandle count = item.getKey("/Count");
            // Only the sign of the source's count is used, as the open flag; link counts anew
            // because dropped entries change the numbers.
            result.push_back({m_out.makeIndirectObject(made), std::move(kids),
                              count.isInteger() && count.getIntValue() > 0});
        }
        return result;
    }

    int dropped() const { return m_dropped; }
    int cut() const { return m_cut; }

private:
    QPDF& m_out;
    PDFDestinations& m_destinations;
    bool m_withStructure;
    std::set<QPDFObjGen> m_seen;
    int m_entries = 0;
    int m_dropped = 0;
    int m_cut = 0;
};

// Links the entries under `parent`; answers how many of them show while the parent is open.
long long link(std::vector<Entry>& entries, QPDFObjectHandle parent) {
    // An open entry gets the count of its showing descendants, a closed one the same number
    // negated. For an open entry with 3 plain children followed by a closed one with 2, the counts
    // are 3 and -2, and shown is (1 + 3) + (1 + 0) = 5.
    long long shown = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        QPDFObjectHandle dict = entries[i].dict;
        dict.replaceKey("/Parent", parent);
        if (i > 0) dict.replaceKey("/Prev", entries[i - 1].dict);
        if (i + 1 < entries.size()) dict.replaceKey("/Next", entries[i + 1].dict);
        const long long below = link(entries[i].kids, dict);
        if (!entries[i].kids.empty()) {
            dict.replaceKey("/First", entries[i].kids.front().dict);
            dict.replaceKey("/Last", entries[i].kids.back().dict);
            dict.replaceKey("/Count", QPDFObjectHandle::newInteger(entries[i].open ? below : -below));
        }
        shown += 1 + (entries[i].open ? below : 0);
    }
    return shown;
}

}  // namespace

QPDFObjectHandle copiedOutline(QPDF& out, QPDFObjectHandle outlines, PDFDestinations& destinations,
                               bool withStructure) {
    if (!outlines.isDictionary()) return QPDFObjectHandle::newNull();
    Reader reader(out, destinations, withStructure);
    std::vector<Entry> top = reader.list(outlines.getKey("/First"), 0);
    if (reader.dropped() > 0)
        std::printf("Outline: %d entries lead to pages that are not written, left out\n",
                    reader.dropped());
    if (reader.cut() > 0)
        std::printf("Outline: a list loops back or runs too deep, cut where it does\n");
    // Also covers an outline whose entries were all dropped; past this point front() and back()
    // have an entry to give.
    if (top.empty()) return QPDFObjectHandle::newNull();
    QPDFObjectHandle root = out.makeIndirectObject(QPDFObjectHandle::newDictionary());
    root.replaceKey("/Type", QPDFObjectHandle::newName("/Outlines"));
    const long long shown = link(top, root);
    root.replaceKey("/First", top.front().dict);
    root.replaceKey("/Last", top.back().dict);
    root.replaceKey("/Count", QPDFObjectHandle::newInteger(shown));
    return root;
}

}  // namespace Platform
