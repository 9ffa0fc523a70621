/*
 * Builds the written document's form from the source's, with the fields that still have a widget
 * on a written page. copiedForm() sends each top field through FieldTrees, which decides from the
 * leaves up: a field stays when it is a placed widget or when a child stayed. The kept copies are
 * remembered, and the calculation order is filtered by them, so the fields must be walked before
 * the form's other entries.
 */
#include "Platform/PDFFormCopy.h"

#include "Platform/PDFObjectCopy.h"

#include <cstdio>
#include <optional>

namespace Platform {
namespace {

// Bounds the recursion for direct fields too, which have no number to be recognised by; top fields
// are at depth 0 and depth 64 is still read.
constexpr int kMaxDepth = 64;

class FieldTrees {
public:
    FieldTrees(QPDF& out, const std::set<QPDFObjGen>& placed) : m_out(out), m_placed(placed) {}

    // The copy of `field` when it or one of its descendants is a placed widget.
    std::optional<QPDFObjectHandle> kept(QPDFObjectHandle field, int depth) {
        if (!field.isDictionary() || depth > kMaxDepth) return std::nullopt;
        // An indirect field is taken at its first meeting and refused at the next, which ends a
        // loop.
        if (field.isIndirect() && !m_seen.insert(field.getObjGen()).second) {
            m_loops = true;
            return std::nullopt;
        }
        // Copied before the decision, because the placed ids are those of objects in `out` and can
        // be compared with the copy alone.
        QPDFObjectHandle copy = copyForeign(m_out, field);
        bool keep = field.getKey("/Subtype").isNameAndEquals("/Widget") && copy.isIndirect() &&
                    m_placed.count(copy.getObjGen());
        QPDFObjectHandle kids = field.getKey("/Kids");
        if (kids.isArray()) {
            QPDFObjectHandle keptKids = QPDFObjectHandle::newArray();
            for (QPDFObjectHandle kid : kids.aitems())
                if (auto k = kept(kid, depth + 1)) keptKids.appendItem(*k);
            keep = keep || keptKids.getArrayNItems() > 0;
            if (keptKids.getArrayNItems() > 0)
                copy.replaceKey("/Kids", keptKids);
            else if (keep)
                copy.removeKey("/Kids");
        }
        if (!keep) return std::nullopt;
        if (copy.isIndirect()) m_kept.insert(copy.getObjGen());
        return copy;
    }

    bool isKept(QPDFObjectHandle copy) const {
        return copy.isIndirect() && m_kept.count(copy.getObjGen());
    }
    bool loops() const { return m_loops; }

private:
    QPDF& m_out;
    const std::set<QPDFObjGen>& m_placed;
    std::set<QPDFObjGen> m_seen;
    std::set<QPDFObjGen> m_kept;
    bool m_loops = false;
};

}  // namespace

QPDFObjectHandle copiedForm(QPDF& out, QPDFObjectHandle acroForm,
                            const std::set<QPDFObjGen>& placed) {
    if (!acroForm.isDictionary()) return QPDFObjectHandle::newNull();
    QPDFObjectHandle fields = acroForm.getKey("/Fields");
    FieldTrees trees(out, placed);
    QPDFObjectHandle keptFields = QPDFObjectHandle::newArray();
    int had = 0;
    if (fields.isArray()) {
        for (QPDFObjectHandle field : fields.aitems()) {
            ++had;
            if (auto k = trees.kept(field, 0)) keptFields.appendItem(*k);
        }
    }
    if (trees.loops()) std::printf("Form: a field tree loops back, cut where it does\n");
    // A form that had no fields to begin with goes on and keeps its other entries.
    if (had > 0 && keptFields.getArrayNItems() == 0) return QPDFObjectHandle::newNull();

    QPDFObjectHandle form = QPDFObjectHandle::newDictionary();
    for (auto [key, value] : acroForm.ditems()) {
        if (key == "/Fields") continue;
        if (key == "/CO" && value.isArray()) {
            // The calculation order names fields: those that are left.
            QPDFObjectHandle order = QPDFObjectHandle::newArray();
            for (QPDFObjectHandle field : value.aitems()) {
                // copyForeignObject() takes indirect objects only. For one copied before it
                // answers the same copy, so the ids match those kept.
                if (!field.isIndirect()) continue;
                QPDFObjectHandle copy = out.copyForeignObject(field);
                if (trees.isKept(copy)) order.appendItem(copy);
            }
            if (order.getArrayNItems() > 0) form.replaceKey(key, order);
            continue;
        }
        form.replaceKey(key, copyForeign(out, value));
    }
    // Set even when empty, as the format requires this entry.
    form.replaceKey("/Fields", keptFields);
    return out.makeIndirectObject(form);
}

}  // namespace Platform
