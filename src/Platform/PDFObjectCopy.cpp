/*
 * Copies objects from one document into another in two ways. copyForeign() rebuilds direct arrays
 * and dictionaries itself and leaves indirect objects to qpdf. DetachedCopy follows references on
 * its own, puts null where a page would be reached, and records each indirect object it copies in
 * m_copied, so that shared objects stay shared and cycles end. Both throw when the nesting passes
 * kMaxDepth, so callers have to expect exceptions.
 */
#include "Platform/PDFObjectCopy.h"

#include <qpdf/Buffer.hh>

#include <stdexcept>

namespace Platform {
namespace {

// Deeper nesting of direct objects than any real file has: a broken or hostile one.
constexpr int kMaxDepth = 100;

bool isPage(QPDFObjectHandle object) {
    return object.isDictionary() && object.getKey("/Type").isNameAndEquals("/Page");
}

QPDFObjectHandle copyForeignAt(QPDF& out, QPDFObjectHandle foreign, int depth) {
    if (depth > kMaxDepth) throw std::runtime_error("objects nested too deeply");
    // qpdf's copyForeignObject() takes indirect objects only, which is why direct containers are
    // taken apart below: they may hold references at any level.
    if (foreign.isIndirect()) return out.copyForeignObject(foreign);
    if (foreign.isArray()) {
        QPDFObjectHandle result = QPDFObjectHandle::newArray();
        for (QPDFObjectHandle item : foreign.aitems())
            result.appendItem(copyForeignAt(out, item, depth + 1));
        return result;
    }
    if (foreign.isDictionary()) {
        QPDFObjectHandle result = QPDFObjectHandle::newDictionary();
        for (auto [key, value] : foreign.ditems())
            result.replaceKey(key, copyForeignAt(out, value, depth + 1));
        return result;
    }
    return foreign.shallowCopy();
}

}  // namespace

QPDFObjectHandle copyForeign(QPDF& out, QPDFObjectHandle foreign) {
    return copyForeignAt(out, foreign, 0);
}

// `skip` applies to the keys of `foreign` itself, not to dictionaries further down. With keys to
// skip, the result is a new indirect object on every call, even if `foreign` is direct.
QPDFObjectHandle DetachedCopy::copy(QPDFObjectHandle foreign, const std::set<std::string>& skip) {
    if (!foreign.isDictionary() || skip.empty()) return copyItem(foreign, 0);
    QPDFObjectHandle result = QPDFObjectHandle::newDictionary();
    for (auto [key, value] : foreign.ditems())
        if (!skip.count(key)) result.replaceKey(key, copyItem(value, 1));
    return m_out.makeIndirectObject(result);
}

QPDFObjectHandle DetachedCopy::copyItem(QPDFObjectHandle foreign, int depth) {
    // References count as levels too, so a long chain of linked objects also ends here.
    if (depth > kMaxDepth) throw std::runtime_error("objects nested too deeply");
    if (foreign.isIndirect()) {
        auto found = m_copied.find(foreign.getObjGen());
        if (found != m_copied.end()) return found->second;
        // A reference to a page, such as a link's destination, would otherwise pull in that page
        // and, through its /Parent, the page tree.
        if (isPage(foreign)) return QPDFObjectHandle::newNull();
        // Registered before its members are copied, so that cycles end at the copy.
        QPDFObjectHandle made;
        if (foreign.isStream()) {
            // The data is taken still encoded; the filter entries that describe it are copied with
            // the dictionary below.
            std::shared_ptr<Buffer> data = foreign.getRawStreamData();
            made = QPDFObjectHandle::newStream(
                &m_out, std::string(reinterpret_cast<const char*>(data->getBuffer()),
                                    data->getSize()));
            m_copied.emplace(foreign.getObjGen(), made);
            QPDFObjectHandle dict = made.getDict();
            // /Length is left out because the new stream has its own.
            for (auto [key, value] : foreign.getDict().ditems())
                if (key != "/Length") dict.replaceKey(key, copyItem(value, depth + 1));
            return made;
        }
        // Containers start empty and are filled only after they are registered; a scalar is
        // complete at once.
        made = m_out.makeIndirectObject(foreign.isArray() ? QPDFObjectHandle::newArray()
                                        : foreign.isDictionary() ? QPDFObjectHandle::newDictionary()
                                                                 : foreign.shallowCopy());
        m_copied.emplace(foreign.getObjGen(), made);
        if (foreign.isArray()) {
            for (QPDFObjectHandle item : foreign.aitems()) made.appendItem(copyItem(item, depth + 1));
        } else if (foreign.isDictionary()) {
            for (auto [key, value] : foreign.ditems())
                made.replaceKey(key, copyItem(value, depth + 1));
        }
        return made;
    }
    // A direct object has no number to be found by, so it is copied anew wherever it occurs, while
    // references inside it still go through m_copied.
    if (foreign.isArray()) {
        QPDFObjectHandle result = QPDFObjectHandle::newArray();
        for (QPDFObjectHandle item : foreign.aitems()) result.appendItem(copyItem(item, depth + 1));
        return result;
    }
    if (foreign.isDictionary()) {
        QPDFObjectHandle result = QPDFObjectHandle::newDictionary();
        for (auto [key, value] : foreign.ditems()) result.replaceKey(key, copyItem(value, depth + 1));
        return result;
    }
    return foreign.shallowCopy();
}

}  // namespace Platform
