#pragma once

#include "MainController/SpeakViewController.h"

// The layer of the controller chain that takes pages in from every source: files, data, the
// clipboard, drops, mail and web pages. Each input becomes a task on the window's queue.
class PasteboardController : public SpeakViewController {
    Q_OBJECT
public:
    explicit PasteboardController(std::shared_ptr<SmartPDFDocumentManager> manager,
                                  QWidget* parent = nullptr);
    ~PasteboardController() override;

    // ----- PasteboardController.cpp: adding pages -----
    // ----- end of adding pages -----

    // ----- PasteboardControllerOCR.cpp: text recognition of pages -----
    // ----- end of PasteboardControllerOCR.cpp -----
};
