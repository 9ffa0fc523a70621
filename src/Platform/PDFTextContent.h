#pragma once

#include <qpdf/QPDF.hh>

#include <QTransform>

#include <functional>

namespace Platform {

// The text of a page of another document as a form XObject of `out`: the page's content
// (and that of the forms it draws, and the appearances of the annotations `drawnInImage`
// names) cut down to what places and shows text, in the invisible text rendering mode, with
// the fonts (and marked-content properties) it uses copied along. The form's space is the
// page's; `matrix` puts it on the page that draws it. Null when the page shows no text.
QPDFObjectHandle textOfPage(QPDF& out, QPDFObjectHandle foreignPage, const QTransform& matrix,
                            const std::function<bool(QPDFObjectHandle)>& drawnInImage);

}  // namespace Platform
