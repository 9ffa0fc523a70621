#pragma once

#include "MainController/PDFViewController.h"

// The layer of the controller chain that reads the document aloud.
class SpeakViewController : public PDFViewController {
    Q_OBJECT
public:
    explicit SpeakViewController(std::shared_ptr<SmartPDFDocumentManager> manager,
                                 QWidget* parent = nullptr);
    ~SpeakViewController() override;

    // ----- SpeakViewController.cpp: speech -----
    // ----- end of speech -----
};
