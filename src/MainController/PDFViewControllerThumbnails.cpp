/*
 * Creates the thumbnail list inside the sidebar's view and, at each appearance, ties it to this
 * controller before reloading its data.
 */
#include "MainController/PDFViewController.h"

#include "Common/ExtensionView.h"
#include "PDFAndThumbnails/Thumbnails/SmartThumbnailList.h"

void PDFViewController::setUpThumbnailSidebar() {
    pdfTumbnailController_ = new SmartThumbnailList;
    pdfThumbnailView_->setContainerViewController(pdfTumbnailController_);
}

void PDFViewController::reloadThumbnailSidebar() {
    pdfTumbnailController_->setViewController(this);
    pdfTumbnailController_->reloadData();
}
