/*
 * Gives a new record its id and reads the original page's facts into it once.
 */
#include "SmartPDF/SmartPDFPageMeta.h"

#include "Platform/Uuid.h"
#include "SmartPDF/SmartPDFPage.h"

SmartPDFPageMeta::SmartPDFPageMeta() : m_id(Platform::Uuid::newString()) {}

void SmartPDFPageMeta::prepare() {
    if (fresh && originalPage) {
        originalPageHasText = hasVisibleText(originalPage->string());
        originalPageRotation = originalPage->rotation();
    }
    // Cleared even without an original page: one set afterwards is not read by prepare().
    fresh = false;
}

bool SmartPDFPageMeta::hasVisibleText(const QString& text) {
    // QChar::isSpace covers the Unicode white space and line separators.
    for (QChar c : text)
        if (!c.isSpace()) return true;
    return false;
}
