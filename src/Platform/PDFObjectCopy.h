#pragma once

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <map>
#include <set>
#include <string>

namespace Platform {

// `foreign` (an object of another document, direct or indirect) copied into `out` through
// qpdf's copier, which copies each foreign object once however often it is reached: indirect
// objects become their copies (pages are not followed: qpdf makes a page it has not copied
// null), direct arrays and dictionaries are copied member by member.
QPDFObjectHandle copyForeign(QPDF& out, QPDFObjectHandle foreign);

// A copy of `foreign` into `out` that holds nothing of the other document: stream data is
// read now, pages become null, and the keys in `skip` are left out of the top object.
// `copied` maps the foreign objects already copied to their copies.
class DetachedCopy {
public:
    explicit DetachedCopy(QPDF& out) : m_out(out) {}
    QPDFObjectHandle copy(QPDFObjectHandle foreign, const std::set<std::string>& skip = {});

private:
    QPDFObjectHandle copyItem(QPDFObjectHandle foreign, int depth);
    QPDF& m_out;
    std::map<QPDFObjGen, QPDFObjectHandle> m_copied;
};

}  // namespace Platform
