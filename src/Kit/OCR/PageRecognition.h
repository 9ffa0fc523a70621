#pragma once

#include "Kit/OCR/VyrOCRProtocol.h"

#include <QString>

#include <optional>

class SmartPDFDocumentManager;

// Recognises the text of one page of a managed document and stores it in the page's record,
// so that the page is rebuilt with an invisible, searchable text layer: the body of the
// window's "Text Recognition" task, and what the tools run page by page.
class PageRecognition {
public:
    enum class Outcome {
        Stored,     // the recognised text (or none, when its JSON did not decode) was stored
        NoRecord,   // no record has the id (the page was removed)
        NoImage,    // the record has nothing to recognise
        NoResult,   // the engine gave no result or no JSON: the page stays as it was
        Cancelled,  // the delegate asked to stop: nothing was stored
        Dropped,    // the record went away while its text was recognised
    };

    explicit PageRecognition(SmartPDFDocumentManager& manager) : m_manager(manager) {}

    // "+"-joined Tesseract codes used instead of the setting "languages" (tools and tests).
    void setLanguages(const QString& codes) { m_languages = codes; }
    // The resolution the page is read at instead of the engine's best (measurements).
    void setReadingResolution(double dpi) { m_readingDpi = dpi; }

    // Runs on the calling (worker) thread and waits twice for the main thread. The delegate
    // (may be null) is asked for cancellation before the image is taken, before and while the
    // engine runs, and once more before storing; it is told the engine's progress.
    //
    // The text is stored into the page's record as it is at the moment of storing, so a
    // rotation or compression made meanwhile stays; the text rotation stored is the one of
    // the image that was recognised.
    Outcome performOCR(const QString& id, VyrOCRProtocol* delegate);

private:
    SmartPDFDocumentManager& m_manager;
    std::optional<QString> m_languages;
    std::optional<double> m_readingDpi;
};
