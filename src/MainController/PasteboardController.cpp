#include "MainController/PasteboardController.h"

PasteboardController::PasteboardController(std::shared_ptr<SmartPDFDocumentManager> manager,
                                           QWidget* parent)
    : SpeakViewController(std::move(manager), parent) {}

PasteboardController::~PasteboardController() = default;
