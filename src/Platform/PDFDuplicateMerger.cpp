/*
 * Finds objects with equal contents and leaves one of each group in use by redirecting the
 * references to the others. Each round groups the candidates by a text of their contents, splits
 * groups of streams by encoded data, then rewrites the references in the trailer and the remaining
 * objects. That can make further objects equal, so rounds go on until one finds nothing. An object
 * is known by its index in a list taken once at the start, so that list must keep its order.
 * Merged objects are not deleted, just no longer referred to.
 */
#include "Platform/PDFDuplicateMerger.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Platform {
namespace {

// Object number in the high half, generation in the low: 12 0 becomes 12 * 2^32. The casts to 32
// bits keep a negative number's sign from spreading into the other half.
std::uint64_t idOf(QPDFObjGen og) {
    return (std::uint64_t(std::uint32_t(og.getObj())) << 32) | std::uint32_t(og.getGen());
}

// Objects whose identity matters (the page tree, the catalog, annotations that belong to one
// page, structure and outline nodes, optional content), or that point into the page tree.
bool mayMerge(QPDFObjectHandle object) {
    if (object.isArray()) return true;
    QPDFObjectHandle dict = object.isStream() ? object.getDict() : object;
    if (!dict.isDictionary()) return false;
    // /Type is optional in annotations and absent from outline items, so these keys catch what the
    // type test below would let through.
    static const char* const keys[] = {"/Parent", "/Kids", "/P", "/Pg", "/Rect", "/Pages"};
    for (const char* key : keys)
        if (dict.hasKey(key)) return false;
    QPDFObjectHandle type = dict.getKey("/Type");
    if (type.isName()) {
        static const std::unordered_set<std::string> kept = {
            "/Page", "/Pages", "/Catalog", "/Annot", "/Sig", "/StructElem", "/StructTreeRoot",
            "/OBJR", "/MCR", "/Outlines", "/OCG", "/OCMD", "/Encrypt"};
        if (kept.count(type.getName())) return false;
    }
    return true;
}

// The text an object is compared by: its references as "n g R", a stream's /Length left out.
std::string textOf(QPDFObjectHandle object) {
    // The first letter keeps arrays, dictionaries and streams apart. unparseResolved() gives the
    // contents; unparse() would give an indirect object's own number, and no two would be equal.
    if (!object.isStream()) return (object.isArray() ? "A" : "D") + object.unparseResolved();
    std::string text = "S";
    // The keys come sorted, so their order in the file makes no difference. /Length can be a
    // reference, which would set equal streams apart, and the data comparison covers the size
    // anyway.
    for (auto& [key, value] : object.getDict().ditems()) {
        if (key == "/Length") continue;
        text += key;
        text += ' ';
        text += value.unparse();
        text += ' ';
    }
    return text;
}

// Equal encoded data of streams share a class; found by hash, confirmed byte for byte.
class DataClasses {
public:
    int classOf(std::size_t index, QPDFObjectHandle stream,
                std::vector<QPDFObjectHandle>& objects) {
        // A reference into the table, so the assignments below also store the answer for later
        // rounds. The table is never resized, which keeps the reference valid.
        int& known = m_class[index];
        if (known >= 0) return known;
        std::shared_ptr<Buffer> data;
        try {
            data = stream.getRawStreamData();
        } catch (std::exception&) {
            return known = m_next++;  // unreadable data: left to the writer, never merged
        }
        const std::string_view bytes(reinterpret_cast<const char*>(data->getBuffer()),
                                     data->getSize());
        const std::size_t hash = std::hash<std::string_view>()(bytes) ^ bytes.size();
        // Holds the first stream of each class, so a new stream is compared once per class with
        // its hash. Their data is fetched again when needed instead of being held in memory.
        std::vector<std::size_t>& same = m_byHash[hash];
        for (std::size_t other : same) {
            std::shared_ptr<Buffer> theirs = objects[other].getRawStreamData();
            if (theirs->getSize() == bytes.size() &&
                std::memcmp(theirs->getBuffer(), bytes.data(), bytes.size()) == 0)
                return known = m_class[other];
        }
        same.push_back(index);
        return known = m_next++;
    }
    explicit DataClasses(std::size_t count) : m_class(count, -1) {}

private:
    std::vector<int> m_class;
    std::unordered_map<std::size_t, std::vector<std::size_t>> m_byHash;
    int m_next = 0;
};

using Replacements = std::unordered_map<std::uint64_t, QPDFObjectHandle>;

// Points references to merged objects at the kept ones, in `object` and the arrays and
// dictionaries held directly in it.
void repoint(QPDFObjectHandle object, const Replacements& replacements) {
    auto visit = [&](QPDFObjectHandle item, auto&& set) {
        // An indirect item is replaced or left, never entered: the main loop visits it as an
        // object of its own, and following it could run in circles.
        if (item.isIndirect()) {
            auto found = replacements.find(idOf(item.getObjGen()));
            if (found != replacements.end()) set(found->second);
        } else if (item.isArray() || item.isDictionary()) {
            repoint(item, replacements);
        }
    };
    if (object.isStream()) object = object.getDict();
    if (object.isArray()) {
        const int n = object.getArrayNItems();
        for (int i = 0; i < n; ++i)
            visit(object.getArrayItem(i),
                  [&](QPDFObjectHandle kept) { object.setArrayItem(i, kept); });
    } else if (object.isDictionary()) {
        for (const std::string& key : object.getKeys())
            visit(object.getKey(key),
                  [&](QPDFObjectHandle kept) { object.replaceKey(key, kept); });
    }
}

}  // namespace

std::size_t mergeDuplicateObjects(QPDF& pdf) {
    QPDFObjectHandle trailer = pdf.getTrailer();
    std::unordered_set<std::uint64_t> fixed;
    // Fixed by their place in the trailer, since an information or encryption dictionary usually
    // has no /Type for mayMerge() to go by.
    for (const char* key : {"/Root", "/Info", "/Encrypt"}) {
        QPDFObjectHandle held = trailer.getKey(key);
        if (held.isIndirect()) fixed.insert(idOf(held.getObjGen()));
    }
    std::vector<QPDFObjectHandle> objects = pdf.getAllObjects();
    std::vector<std::size_t> candidates;
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (!fixed.count(idOf(objects[i].getObjGen())) && mayMerge(objects[i]))
            candidates.push_back(i);

    DataClasses classes(objects.size());
    std::vector<bool> merged(objects.size(), false);
    std::size_t total = 0;
    // For example << /F 5 0 R >> and << /F 8 0 R >> differ in the first round; once 8 has merged
    // into 5 they have the same text in the second. Each round that continues merges at least one
    // object, so the loop ends.
    for (;;) {
        // Same text first (cheap), then same data for streams.
        std::unordered_map<std::string, std::vector<std::size_t>> byText;
        for (std::size_t i : candidates)
            if (!merged[i]) byText[textOf(objects[i])].push_back(i);
        Replacements replacements;
        for (auto& [text, group] : byText) {
            if (group.size() < 2) continue;
            // Class 0 for everything but streams, whose text is not the whole content. A stream
            // may have class 0 too, but its text starts with S, so the two never share a group.
            std::unordered_map<int, std::size_t> keptByData;  // class (or 0) -> kept index
            for (std::size_t i : group) {
                const int cls = objects[i].isStream() ? classes.classOf(i, objects[i], objects) : 0;
                // The first of each class is kept. With a group 4, 9, 12 of classes 0, 1, 0,
                // objects 4 and 9 stay and 12 is replaced by 4. An index is in one group, so no
                // replacement points at an object replaced in the same round.
                auto [at, first] = keptByData.emplace(cls, i);
                if (first) continue;
                replacements.emplace(idOf(objects[i].getObjGen()), objects[at->second]);
                merged[i] = true;
            }
        }
        if (replacements.empty()) break;
        total += replacements.size();
        repoint(trailer, replacements);
        for (std::size_t i = 0; i < objects.size(); ++i)
            if (!merged[i]) repoint(objects[i], replacements);
    }
    return total;
}

}  // namespace Platform
