#pragma once

#include <qpdf/QPDFObjectHandle.hh>

#include <QTransform>

namespace Platform {

// Whether an annotation of a page goes over to a page that shows an image of it: links, which
// the image can't hold, and the widgets of a document with form fields, which its rendering
// leaves out (see PDFPage::formFieldsStayFields). The others (notes, marks, stamps, the
// widgets of a document without a form) are part of the image.
bool goesToImagePages(QPDFObjectHandle annotation, bool formFields);

// Moves a copied annotation (an object of the document being written) to where `toPage` puts
// its page's space: its rectangle and quadrilaterals, and for a turn, the appearance of a
// widget turned with it (a copy of each appearance stream, so that others keep theirs).
void moveAnnotation(QPDFObjectHandle annotation, const QTransform& toPage);

// The quarter turns, clockwise as shown, of an axis-aligned transform (0, 90, 180, 270).
int quarterTurns(const QTransform& transform);

}  // namespace Platform
