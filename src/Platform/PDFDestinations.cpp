/*
 * Turns a destination or GoTo action of the source into an explicit destination array on a page of
 * the written document. destination() resolves names and dictionary wrappers and ends in
 * explicitDestination(), which finds the written page and moves the coordinates by that page's
 * transform. Lookups and both listings share two maps of names, filled at the first request that
 * needs them; the source's page list is fetched just when a destination gives its page by number.
 * An empty result means that no written page is reached, and action() and the listings leave such
 * an entry out.
 */
#include "Platform/PDFDestinations.h"

#include "Platform/PDFAnnotationMove.h"
#include "Platform/PDFObjectCopy.h"

#include <qpdf/QPDFNameTreeObjectHelper.hh>

#include <cstdio>

namespace Platform {
namespace {

using Coordinate = std::optional<double>;

// A coordinate not given becomes null, which tells a viewer to keep its current value; it must not
// turn into 0, a real position.
QPDFObjectHandle value(Coordinate c) {
    return c ? QPDFObjectHandle::newReal(*c, 4, true) : QPDFObjectHandle::newNull();
}

Coordinate coordinate(QPDFObjectHandle item) {
    if (item.isNumber()) return item.getNumericValue();
    return std::nullopt;
}

// Where one coordinate of a destination goes. The page moves by an axis-aligned transform, so
// each new coordinate comes from one old one: x from x (or, turned a quarter, from y).
struct Move {
    // The turn is tested in degrees: 90 and 270 leave a remainder and swap the axes, 0 and 180 do
    // not.
    explicit Move(const QTransform& t) : t(t), turned(quarterTurns(t) % 180 != 0) {}
    Coordinate x(Coordinate oldX, Coordinate oldY) const {
        // Unturned with m11 = 0.5 and dx = 20, an old x of 100 becomes 70. In a quarter turn m11
        // and m22 are zero, so the other axis supplies the value.
        if (!turned) return oldX ? Coordinate(t.m11() * *oldX + t.dx()) : std::nullopt;
        return oldY ? Coordinate(t.m21() * *oldY + t.dx()) : std::nullopt;
    }
    Coordinate y(Coordinate oldX, Coordinate oldY) const {
        if (!turned) return oldY ? Coordinate(t.m22() * *oldY + t.dy()) : std::nullopt;
        return oldX ? Coordinate(t.m12() * *oldX + t.dy()) : std::nullopt;
    }
    // Held by reference, so the transform must outlive this object.
    const QTransform& t;
    bool turned;
};

}  // namespace

PDFDestinations::PDFDestinations(QPDF& out, QPDF& source, const PDFWrittenPages& written)
    : m_out(out), m_source(source), m_written(written) {}

// Pages are matched by object and generation number, so a page held directly is never found. The
// pointer leads into the caller's map and is good as long as that entry is.
const PDFWrittenPage* PDFDestinations::written(QPDFObjectHandle page) const {
    if (!page.isIndirect()) return nullptr;
    auto found = m_written.find(page.getObjGen());
    return found == m_written.end() ? nullptr : &found->second;
}

std::optional<QPDFObjectHandle> PDFDestinations::destination(QPDFObjectHandle foreign) {
    // The lookup comes before the unwrapping because a name can stand for an array or for a
    // dictionary with the array under /D. One lookup is made: a name that leads to another name
    // gives none.
    if (foreign.isName() || foreign.isString()) foreign = lookUp(foreign);
    if (foreign.isDictionary()) foreign = foreign.getKey("/D");
    if (!foreign.isArray()) return std::nullopt;
    return explicitDestination(foreign);
}

std::optional<QPDFObjectHandle> PDFDestinations::explicitDestination(QPDFObjectHandle array) {
    const int n = array.getArrayNItems();
    if (n < 2) return std::nullopt;
    QPDFObjectHandle target = array.getArrayItem(0);
    if (target.isInteger()) {  // a page number where a page belongs: read as the number
        if (m_sourcePages.empty()) m_sourcePages = m_source.getAllPages();
        // Compared as long long, so a huge number is refused and not cut down to a valid index.
        const long long index = target.getIntValue();
        if (index < 0 || index >= (long long)m_sourcePages.size()) return std::nullopt;
        target = m_sourcePages[size_t(index)];
    }
    const PDFWrittenPage* to = written(target);
    QPDFObjectHandle kind = array.getArrayItem(1);
    if (!to || !kind.isName()) return std::nullopt;

    std::vector<Coordinate> a;
    for (int i = 2; i < n; ++i) a.push_back(coordinate(array.getArrayItem(i)));
    // Arguments missing at the end read as not given: a bare [page /XYZ] gives three nulls.
    auto arg = [&](size_t i) { return i < a.size() ? a[i] : std::nullopt; };
    const Move move(to->toPage);
    std::string name = kind.getName();
    std::vector<Coordinate> moved;
    if (name == "/XYZ") {
        // The zoom stays as it was. With a quarter turn of x' = 792 - y and y' = x, the point 100
        // 700 becomes 92 100.
        moved = {move.x(arg(0), arg(1)), move.y(arg(0), arg(1)), arg(2)};
    } else if (name == "/FitH" || name == "/FitBH") {
        // /FitH holds a y, which a quarter turn makes an x, so the kind has to change with it: by
        // the same turn /FitH 700 becomes /FitV 92.
        if (move.turned) name = name == "/FitH" ? "/FitV" : "/FitBV";
        moved = {move.turned ? move.x(std::nullopt, arg(0)) : move.y(std::nullopt, arg(0))};
    } else if (name == "/FitV" || name == "/FitBV") {
        if (move.turned) name = name == "/FitV" ? "/FitH" : "/FitBH";
        moved = {move.turned ? move.y(arg(0), std::nullopt) : move.x(arg(0), std::nullopt)};
    } else if (name == "/FitR" && a.size() == 4 && a[0] && a[1] && a[2] && a[3]) {
        // The corners may come in any order, hence normalized(). Qt's top() is the smaller y,
        // which is the lower edge in PDF space, so the values come out as left, bottom, right,
        // top.
        const QRectF r = to->toPage.mapRect(
            QRectF(QPointF(*a[0], *a[1]), QPointF(*a[2], *a[3])).normalized());
        moved = {r.left(), r.top(), r.right(), r.bottom()};
    } else if (name == "/Fit" || name == "/FitB") {
        moved = {};
    } else {
        moved = a;  // a kind of its own: its values as they were
    }
    QPDFObjectHandle result = QPDFObjectHandle::newArray({to->page, QPDFObjectHandle::newName(name)});
    for (const Coordinate& c : moved) result.appendItem(value(c));
    return result;
}

std::optional<QPDFObjectHandle> PDFDestinations::action(QPDFObjectHandle foreign) {
    if (!foreign.isDictionary()) return std::nullopt;
    if (!foreign.getKey("/S").isNameAndEquals("/GoTo")) return copyForeign(m_out, foreign);
    std::optional<QPDFObjectHandle> to = destination(foreign.getKey("/D"));
    if (!to) return std::nullopt;
    // Built anew with /S and /D alone, since the old /D leads to the source's page.
    QPDFObjectHandle result = QPDFObjectHandle::newDictionary();
    result.replaceKey("/S", QPDFObjectHandle::newName("/GoTo"));
    result.replaceKey("/D", *to);
    return result;
}

void PDFDestinations::readNames() {
    if (m_namesRead) return;
    // Set before reading, so a tree that fails is not tried again; the names read up to the
    // failure stay.
    m_namesRead = true;
    QPDFObjectHandle root = m_source.getRoot();
    try {
        QPDFObjectHandle names = root.getKey("/Names");
        QPDFObjectHandle tree = names.isDictionary() ? names.getKey("/Dests")
                                                     : QPDFObjectHandle::newNull();
        if (tree.isDictionary()) {
            QPDFNameTreeObjectHelper helper(tree, m_source);
            for (const auto& [name, dest] : helper) m_tree.emplace(name, dest);
        }
    } catch (std::exception& e) {
        std::printf("Cannot read the named destinations of the document: %s\n", e.what());
    }
    // Outside the try block's reach, so the older dictionary is read even when the tree failed.
    QPDFObjectHandle dests = root.getKey("/Dests");
    if (dests.isDictionary())
        for (auto [name, dest] : dests.ditems()) m_dictionary.emplace(name, dest);
}

QPDFObjectHandle PDFDestinations::lookUp(QPDFObjectHandle name) {
    readNames();
    // PDF looks up a name object in the /Dests dictionary and a string in the name tree. The
    // tree's keys are UTF-8, so the string is converted before it is compared.
    const auto& names = name.isName() ? m_dictionary : m_tree;
    auto found = names.find(name.isName() ? name.getName() : name.getUTF8Value());
    return found == names.end() ? QPDFObjectHandle::newNull() : found->second;
}

std::map<std::string, QPDFObjectHandle> PDFDestinations::treeNames() {
    // Needed before the loop: destination() can come back to readNames() for a value that is
    // itself a name, and that call must not change the map being walked.
    readNames();
    std::map<std::string, QPDFObjectHandle> result;
    for (const auto& [name, dest] : m_tree)
        if (auto to = destination(dest)) result.emplace(name, *to);
    return result;
}

std::map<std::string, QPDFObjectHandle> PDFDestinations::dictionaryNames() {
    readNames();
    std::map<std::string, QPDFObjectHandle> result;
    for (const auto& [name, dest] : m_dictionary)
        if (auto to = destination(dest)) result.emplace(name, *to);
    return result;
}

}  // namespace Platform
