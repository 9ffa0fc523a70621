/*
 * Estimates how many bytes each page adds to a written document. A first pass walks the objects
 * each page reaches and counts the pages that reach each object; a second pass divides every
 * object's size by that count and sums the shares per page. The passes cannot be merged, since a
 * share is known only when all pages have been walked.
 */
#include "Platform/PDFKeepCost.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <zlib.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

namespace Platform {
namespace {

// Objects other than streams are written packed into compressed object streams, which
// shrink their syntax to about this part.
constexpr double kPackedSyntax = 0.4;
// What a written object costs beyond its data: its number, its place in the cross-reference
// stream, a stream's dictionary keys.
constexpr double kObjectOverhead = 12;
// Bounds the recursion of Reach::walk(); what lies deeper is left out of the cost.
constexpr int kMaxDepth = 100;

// Ends the walk at other pages: without it a link to another page would charge that page's content
// to this one.
bool isPageTree(QPDFObjectHandle object) {
    QPDFObjectHandle dict = object.isStream() ? object.getDict() : object;
    if (!dict.isDictionary()) return false;
    QPDFObjectHandle type = dict.getKey("/Type");
    return type.isNameAndEquals("/Page") || type.isNameAndEquals("/Pages");
}

// compressBound() gives the largest size the result can have, so the buffer is big enough;
// compress2() then sets `length` to the real size. If it fails, the uncompressed size counts.
double compressedSize(QPDFObjectHandle stream) {
    std::shared_ptr<Buffer> data = stream.getRawStreamData();
    uLongf length = compressBound(uLong(data->getSize()));
    std::string out(length, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &length, data->getBuffer(),
                  uLong(data->getSize()), Z_DEFAULT_COMPRESSION) != Z_OK)
        return double(data->getSize());
    return double(length);
}

double sizeOf(QPDFObjectHandle object) {
    // An object with 100 bytes of syntax counts 12 + 0.4 * 100 = 52.
    if (!object.isStream()) return kObjectOverhead + kPackedSyntax * double(object.unparse().size());
    QPDFObjectHandle dict = object.getDict();
    double data = 0;
    QPDFObjectHandle length = dict.getKey("/Length");
    // A filtered stream is taken at its /Length, and its data is read only when that is missing or
    // negative.
    if (dict.getKey("/Filter").isNull())
        data = compressedSize(object);
    else if (length.isInteger() && length.getIntValue() >= 0)
        data = double(length.getIntValue());
    else
        data = double(object.getRawStreamData()->getSize());
    // A stream's dictionary is counted in full, as streams do not go into object streams.
    return kObjectOverhead + double(dict.unparse().size()) + data;
}

// The indirect objects one page reaches, and of those the ones of its text: its content
// streams and its fonts with what they use.
class Reach {
public:
    // Both sets belong to the caller. What enters `text` has just entered `seen`, so the text
    // objects are a subset.
    Reach(std::set<QPDFObjGen>& seen, std::set<QPDFObjGen>& text) : m_seen(seen), m_text(text) {}
    void walk(QPDFObjectHandle object, int depth, bool text) {
        if (depth > kMaxDepth) return;
        if (object.isIndirect()) {
            // A failed insert means the object was met before on this page, which ends cycles and
            // keeps it from counting twice.
            if (isPageTree(object) || !m_seen.insert(object.getObjGen()).second) return;
            if (text) m_text.insert(object.getObjGen());
        }
        QPDFObjectHandle container = object.isStream() ? object.getDict() : object;
        if (container.isArray()) {
            for (QPDFObjectHandle item : container.aitems()) walk(item, depth + 1, text);
        } else if (container.isDictionary()) {
            // Once set, the flag holds for everything below, so a font's descriptors and font
            // files count as text too.
            for (auto [key, value] : container.ditems())
                if (key != "/Parent" && key != "/P") walk(value, depth + 1, text || key == "/Font");
        }
    }

private:
    std::set<QPDFObjGen>& m_seen;
    std::set<QPDFObjGen>& m_text;
};

}  // namespace

std::vector<PDFPageCost> keepCosts(QPDF& pdf) {
    const std::vector<QPDFObjectHandle> pages = pdf.getAllPages();
    std::vector<std::set<QPDFObjGen>> reached(pages.size()), text(pages.size());
    std::map<QPDFObjGen, int> users;
    for (size_t i = 0; i < pages.size(); ++i) {
        QPDFObjectHandle page = pages[i];
        Reach reach(reached[i], text[i]);
        // The walk starts at the page's values, because walk() would turn back at the page itself.
        for (auto [key, value] : page.ditems())
            if (key != "/Parent") reach.walk(value, 1, key == "/Contents");
        // `reached` is a set, so a page raises an object's count by one at most.
        for (const QPDFObjGen& og : reached[i]) ++users[og];
    }
    std::map<QPDFObjGen, double> sizes;
    std::vector<PDFPageCost> costs;
    costs.reserve(pages.size());
    for (size_t i = 0; i < pages.size(); ++i) {
        QPDFObjectHandle page = pages[i];
        double cost = kObjectOverhead + kPackedSyntax * double(page.unparse().size());
        double textCost = 0;
        for (const QPDFObjGen& og : reached[i]) {
            // Each object is measured once, on the first page that reaches it; compressing a
            // shared stream again for every page would be slow.
            auto [at, fresh] = sizes.emplace(og, 0.0);
            if (fresh) at->second = sizeOf(pdf.getObject(og));
            // An object of 300 bytes reached by three pages adds 100 to each.
            const double share = at->second / double(users[og]);
            cost += share;
            if (text[i].count(og)) textCost += share;
        }
        costs.push_back({std::int64_t(std::ceil(cost)), std::int64_t(std::ceil(textCost))});
    }
    return costs;
}

}  // namespace Platform
