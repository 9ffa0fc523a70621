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
    // The manager id of the document whose text was started last; empty after a stop. One
    // for the process, like the synthesizer (SpeechSynthesizer::shared()). Main thread.
    static QString speakingDocumentID();

public slots:
    // Stops the speech, whichever window started it; otherwise reads this document's text
    // aloud from its beginning.
    virtual void doSpeak();

public:
    // ----- end of speech -----
};
