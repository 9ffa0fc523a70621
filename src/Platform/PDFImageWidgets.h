#pragma once

#include "Platform/PDFPageOrigin.h"

namespace Platform {

// Gives the page `page` of `image` (a page showing an image of the origin) copies of the
// origin's form field widgets, moved onto it, so that the fields show where the image leaves
// them out (in a document with form fields only: other widgets are part of the image). The copies hold nothing of the origin's document (no field tree): the writer gives
// a written image page the origin's own widgets instead.
void showWidgetsOf(PDFSource& image, QPDFObjGen page, const PDFPageOrigin& origin);

}  // namespace Platform
