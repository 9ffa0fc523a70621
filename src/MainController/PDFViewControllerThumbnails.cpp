#include "MainController/PDFViewController.h"

// The thumbnail sidebar comes with its own list; until then the sidebar stays empty.
void PDFViewController::setUpThumbnailSidebar() {}

void PDFViewController::reloadThumbnailSidebar() {}
