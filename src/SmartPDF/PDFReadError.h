#pragma once

#include <QString>

namespace SmartPDF {

// Errors of the walk over a page's images, as a whole.
class PDFReadError {
public:
    enum class Case {
        couldNotOpenPage,  // declared; raised by nothing
        couldNotGetPageReference,
        couldNotOpenPageDictionary,
        couldNotReadResources,
        cannotCopyData,
    };

    static PDFReadError couldNotOpenPage(int page) { return {Case::couldNotOpenPage, page}; }
    static PDFReadError couldNotGetPageReference() { return {Case::couldNotGetPageReference}; }
    static PDFReadError couldNotOpenPageDictionary() { return {Case::couldNotOpenPageDictionary}; }
    static PDFReadError couldNotReadResources() { return {Case::couldNotReadResources}; }
    static PDFReadError cannotCopyData() { return {Case::cannotCopyData}; }

    Case kind() const { return m_case; }
    int page() const { return m_page; }

    // The case name, with its payload in parentheses: "couldNotOpenPage(3)".
    QString description() const;

    bool operator==(const PDFReadError&) const = default;

private:
    PDFReadError(Case c, int page = 0) : m_case(c), m_page(page) {}

    Case m_case;
    int m_page;
};

}  // namespace SmartPDF
