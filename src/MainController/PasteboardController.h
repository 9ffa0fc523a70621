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
public:
    // Queues "Text Recognition" of the page with the record id; no barrier. Any thread.
    virtual void ocrForPage(const QString& id);
    // A moment later, once the page changes already asked for are done: recognition of every
    // page, in page order, then a "Summarize" barrier. Main thread.
    virtual void triggerOCR();

public slots:
    // The window's Recognise Text command.
    void doOCR();

protected:
    // The body of "Text Recognition": the page's text is stored into its record as it is
    // when the recognition ends; a cancelled task leaves the page as it was.
    void performOCR(const QString& id, Task& task);

public:
    // ----- end of PasteboardControllerOCR.cpp -----
};
