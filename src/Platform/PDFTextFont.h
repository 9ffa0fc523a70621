#pragma once

#include <qpdf/QPDFObjectHandle.hh>

#include <QByteArray>

#include <map>
#include <string>

class QPDF;

namespace Platform {

// The invisible text font of one written document: a Type0 font with Identity-H encoding over
// an embedded TrueType font whose glyphs draw nothing. Each character used gets a two-byte
// code; the ToUnicode map written by `finish()` gives every code back its character, so any
// script can be found and copied.
class PDFTextFont {
public:
    explicit PDFTextFont(QPDF& pdf);

    // The font dictionary (indirect); its ToUnicode and CIDToGIDMap are filled by finish().
    QPDFObjectHandle font();
    unsigned code(char32_t character);
    void finish();

    // The embedded TrueType font program: .notdef and one empty glyph, 1000 units per em,
    // ascent 800, descent -200, advance 500.
    static QByteArray glyphlessFontProgram();

private:
    QPDF& m_pdf;
    QPDFObjectHandle m_font;
    QPDFObjectHandle m_toUnicode;
    QPDFObjectHandle m_cidToGid;
    std::map<char32_t, unsigned> m_codes;
};

}  // namespace Platform
