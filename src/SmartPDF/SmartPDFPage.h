#pragma once

#include "Platform/PDFPage.h"

#include <QString>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

class SmartPDFDocument;

// The page class of every engine document. On top of the PDF page it carries the text to
// lay over the page (`foundPage`) and draws it, whenever the page is drawn or written, as an
// invisible text layer turned by `textRotation` (visible in red when "debug" is on).
class SmartPDFPage : public Platform::PDFPage {
public:
    // A page read from a source (documents make their pages through this).
    explicit SmartPDFPage(Platform::PDFPageContent content);
    ~SmartPDFPage() override;

    std::optional<QString> id() const;
    void setId(const std::optional<QString>& id);
    bool debug() const { return m_debug.load(); }
    void setDebug(bool debug);
    int textRotation() const;
    void setTextRotation(int degrees);

    // A new, otherwise empty document holding this page at index 0.
    std::shared_ptr<SmartPDFDocument> oneDocument();
    // A copy made by writing a one-page document and reading it back; this page itself when
    // that fails ("Problems cloning page").
    std::shared_ptr<SmartPDFPage> clone();

private:
    std::shared_ptr<SmartPDFPage> self();

    mutable std::mutex m_lock;
    std::optional<QString> m_id;
    int m_textRotation = 0;
    std::atomic<bool> m_debug{false};
};
