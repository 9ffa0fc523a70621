#pragma once

#include "Platform/PDFWrittenPages.h"

#include <qpdf/QPDF.hh>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

// The destinations of a source's links, outline and catalog, pointed at its written pages: an
// explicit destination [page /Kind ...] gets the written page, its coordinates moved with the
// page; a named one is looked up in the source and becomes explicit. None for a destination
// whose page was not written or that names nothing.
class PDFDestinations {
public:
    PDFDestinations(QPDF& out, QPDF& source, const PDFWrittenPages& written);

    std::optional<QPDFObjectHandle> destination(QPDFObjectHandle foreign);
    // A GoTo action with its destination pointed at the written page (none when it leads
    // nowhere); any other action copied as it is.
    std::optional<QPDFObjectHandle> action(QPDFObjectHandle foreign);
    // The written page of a source page; none when it was not written.
    const PDFWrittenPage* written(QPDFObjectHandle foreignPage) const;

    // The named destinations of the source that still lead somewhere, by name: those of the
    // name tree (/Names /Dests) and of the older /Dests dictionary.
    std::map<std::string, QPDFObjectHandle> treeNames();
    std::map<std::string, QPDFObjectHandle> dictionaryNames();

private:
    std::optional<QPDFObjectHandle> explicitDestination(QPDFObjectHandle array);
    QPDFObjectHandle lookUp(QPDFObjectHandle name);
    void readNames();

    QPDF& m_out;
    QPDF& m_source;
    const PDFWrittenPages& m_written;
    std::vector<QPDFObjectHandle> m_sourcePages;
    bool m_namesRead = false;
    std::map<std::string, QPDFObjectHandle> m_tree;        // name tree: strings
    std::map<std::string, QPDFObjectHandle> m_dictionary;  // /Dests: names (with the slash)
};

}  // namespace Platform
