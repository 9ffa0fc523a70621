#include "MainController/SpeakViewController.h"

SpeakViewController::SpeakViewController(std::shared_ptr<SmartPDFDocumentManager> manager,
                                         QWidget* parent)
    : PDFViewController(std::move(manager), parent) {}

SpeakViewController::~SpeakViewController() = default;
