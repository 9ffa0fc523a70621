#pragma once

#include <qpdf/QPDF.hh>

#include <set>

namespace Platform {

// The source's interactive form (`acroForm`) for `out`: the fields that have a widget among
// `placed` (the annotations of the written pages), each field tree cut down to the branches
// that lead to such widgets, and the form's other entries (NeedAppearances, default resources
// and appearance, ...) as they are. Null when the form had fields and none is left.
QPDFObjectHandle copiedForm(QPDF& out, QPDFObjectHandle acroForm,
                            const std::set<QPDFObjGen>& placed);

}  // namespace Platform
