/*
 * Builds the font that invisible text is set in and hands out its character codes. On its first
 * call font() creates the PDF objects around a TrueType program assembled table by table; code()
 * numbers characters in the order they first appear; finish() then writes the two maps that lead
 * from codes to Unicode and to the empty glyph. finish() must come after the last code() and
 * before the document is written, since codes given later are in neither map. Without an earlier
 * font() call it does nothing.
 */
#include "Platform/PDFTextFont.h"

#include <qpdf/QPDF.hh>

#include <QtEndian>

#include <algorithm>

#include <cstdint>
#include <string>
#include <vector>

namespace Platform {
namespace {

constexpr const char* kFontName = "/QuilloGlyphless";

class Bytes {
public:
    void u16(unsigned v) {
        m_data.push_back(char(v >> 8));
        m_data.push_back(char(v));
    }
    // Two's complement in 16 bits: -200 becomes FF38.
    void s16(int v) { u16(unsigned(uint16_t(int16_t(v)))); }
    void u32(uint32_t v) {
        u16(v >> 16);
        u16(v & 0xffff);
    }
    void zeros(size_t n) { m_data.append(n, '\0'); }
    void raw(const std::string& s) { m_data += s; }
    std::string& data() { return m_data; }

private:
    std::string m_data;
};

// Adds the table up as big-endian 32-bit words, modulo 2^32; the 54 bytes of head are padded to 56
// for this. The padding goes on a copy, so the caller still has the true length for the directory.
uint32_t checksum(const std::string& table) {
    std::string padded = table;
    while (padded.size() % 4) padded.push_back('\0');
    uint32_t sum = 0;
    for (size_t i = 0; i < padded.size(); i += 4)
        sum += (uint32_t(uint8_t(padded[i])) << 24) | (uint32_t(uint8_t(padded[i + 1])) << 16) |
               (uint32_t(uint8_t(padded[i + 2])) << 8) | uint32_t(uint8_t(padded[i + 3]));
    return sum;
}

std::string utf16be(const std::u16string& s) {
    std::string out;
    for (char16_t c : s) {
        out.push_back(char(c >> 8));
        out.push_back(char(c & 0xff));
    }
    return out;
}

std::string hex4(unsigned v) {
    static const char* digits = "0123456789ABCDEF";
    std::string s(4, '0');
    for (int i = 3; i >= 0; --i, v >>= 4) s[size_t(i)] = digits[v & 15];
    return s;
}

// ToUnicode maps hold UTF-16, so characters above FFFF become a surrogate pair: U+1F600 leaves
// F600 after the subtraction, which gives D83D and DE00.
std::string utf16Hex(char32_t c) {
    if (c < 0x10000) return hex4(unsigned(c));
    const char32_t v = c - 0x10000;
    return hex4(unsigned(0xD800 + (v >> 10))) + hex4(unsigned(0xDC00 + (v & 0x3ff)));
}

}  // namespace

// Each block fills one table under its tag; the directory and bodies are joined at the end. The
// glyph count of two is repeated in maxp and hhea and fixes the entries in hmtx and loca, so a
// change must reach all four.
QByteArray PDFTextFont::glyphlessFontProgram() {
    std::map<std::string, std::string> tables;
    {
        Bytes t;  // head
        t.u32(0x00010000);
        t.u32(0x00010000);
        t.u32(0);  // checkSumAdjustment, set below
        t.u32(0x5F0F3CF5);
        t.u16(0x000B);
        t.u16(1000);
        t.zeros(16);  // created, modified
        t.s16(0);
        t.s16(-200);
        t.s16(500);
        t.s16(800);
        t.u16(0);
        t.u16(3);
        t.s16(2);
        t.s16(0);  // short loca offsets
        t.s16(0);
        tables["head"] = t.data();
    }
    {
        Bytes t;  // hhea
        t.u32(0x00010000);
        t.s16(800);
        t.s16(-200);
        t.s16(0);
        t.u16(500);
        t.s16(0);
        t.s16(0);
        t.s16(500);
        t.s16(1);
        t.s16(0);
        t.s16(0);
        t.zeros(8);
        t.s16(0);
        t.u16(2);
        tables["hhea"] = t.data();
    }
    {
        Bytes t;  // maxp 1.0
        t.u32(0x00010000);
        t.u16(2);
        for (int i = 0; i < 13; ++i) t.u16(i == 4 ? 2 : 0);  // maxZones = 2
        tables["maxp"] = t.data();
    }
    {
        Bytes t;  // hmtx
        for (int i = 0; i < 2; ++i) {
            t.u16(500);
            t.s16(0);
        }
        tables["hmtx"] = t.data();
    }
    {
        Bytes glyf;  // glyph 0: no contours; glyph 1: empty
        glyf.s16(0);
        glyf.zeros(8);
        glyf.u16(0);
        tables["glyf"] = glyf.data();
        Bytes loca;
        loca.u16(0);
        // Short offsets count in units of two bytes: glyph 0 takes the 12 bytes of glyf, hence 6.
        // Glyph 1 starts and ends at 6, which makes it empty.
        loca.u16(6);
        loca.u16(6);
        tables["loca"] = loca.data();
    }
    {
        Bytes t;  // cmap: one empty format 4 subtable
        t.u16(0);
        t.u16(1);
        t.u16(3);
        t.u16(1);
        t.u32(12);
        // The subtable is 24 bytes long and has only the closing segment, FFFF to FFFF, whose
        // delta of 1 wraps round to glyph 0. The PDF reaches its glyphs through CIDToGIDMap
        // instead.
        t.u16(4);
        t.u16(24);
        t.u16(0);
        t.u16(2);
        t.u16(2);
        t.u16(0);
        t.u16(0);
        t.u16(0xFFFF);
        t.u16(0);
        t.u16(0xFFFF);
        t.s16(1);
        t.u16(0);
        tables["cmap"] = t.data();
    }
    {
        const std::string family = utf16be(u"QuilloGlyphless");
        Bytes t;  // name: family (1), full name (4), PostScript name (6)
        const unsigned ids[] = {1, 4, 6};
        t.u16(0);
        t.u16(3);
        // Where the string starts: a 6-byte header and three 12-byte records make 42.
        t.u16(6 + 12 * 3);
        for (unsigned id : ids) {
            t.u16(3);
            t.u16(1);
            t.u16(0x409);
            t.u16(id);
            t.u16(unsigned(family.size()));
            t.u16(0);  // the three records share one string
        }
        t.raw(family);
        tables["name"] = t.data();
    }
    {
        Bytes t;  // post 3.0
        t.u32(0x00030000);
        t.u32(0);
        t.s16(-100);
        t.s16(50);
        t.zeros(20);
        tables["post"] = t.data();
    }

    const unsigned count = unsigned(tables.size());
    unsigned power = 1, log = 0;
    // Finds the largest power of two not above the count: nine tables give 8 with log 3, so the
    // three fields below are 128, 3 and 144 - 128 = 16.
    while (power * 2 <= count) {
        power *= 2;
        ++log;
    }
    Bytes font;
    font.u32(0x00010000);
    font.u16(count);
    font.u16(power * 16);
    font.u16(log);
    font.u16(count * 16 - power * 16);
    uint32_t offset = 12 + 16 * count;
    std::string body;
    size_t headOffset = 0;
    for (const auto& [tag, data] : tables) {  // std::map keeps the tags sorted
        font.raw(tag);
        font.u32(checksum(data));
        font.u32(offset);
        // The directory gets the unpadded length, while offset advances by the padded one, so that
        // each table starts at a multiple of four.
        font.u32(uint32_t(data.size()));
        if (tag == "head") headOffset = offset;
        std::string padded = data;
        while (padded.size() % 4) padded.push_back('\0');
        body += padded;
        offset += uint32_t(padded.size());
    }
    std::string all = font.data() + body;
    // The checksum of head and this sum are both taken while the field is still zero; with the
    // adjustment stored at byte 8 of head, the whole file sums to 0xB1B0AFBA.
    const uint32_t adjustment = 0xB1B0AFBA - checksum(all);
    qToBigEndian(adjustment, reinterpret_cast<uchar*>(all.data() + headOffset + 8));
    return QByteArray::fromStdString(all);
}

PDFTextFont::PDFTextFont(QPDF& pdf) : m_pdf(pdf) {}

QPDFObjectHandle PDFTextFont::font() {
    // m_font is assigned after the streams finish() fills, so once it is set they exist too.
    if (m_font.isInitialized()) return m_font;
    const QByteArray program = glyphlessFontProgram();
    QPDFObjectHandle file = QPDFObjectHandle::newStream(&m_pdf, program.toStdString());
    file.getDict().replaceKey("/Length1", QPDFObjectHandle::newInteger(program.size()));
    // These metrics repeat those in head and hhea and need no scaling at 1000 units per em. /DW
    // 500 below matches the advance in hmtx.
    QPDFObjectHandle descriptor = m_pdf.makeIndirectObject(QPDFObjectHandle::parse(
        std::string("<< /Type /FontDescriptor /FontName ") + kFontName +
        " /Flags 5 /FontBBox [0 -200 500 800] /ItalicAngle 0 /Ascent 800 /Descent -200"
        " /CapHeight 800 /StemV 80 >>"));
    descriptor.replaceKey("/FontFile2", file);
    m_cidToGid = QPDFObjectHandle::newStream(&m_pdf, std::string());
    QPDFObjectHandle cidFont = m_pdf.makeIndirectObject(QPDFObjectHandle::parse(
        std::string("<< /Type /Font /Subtype /CIDFontType2 /BaseFont ") + kFontName +
        " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
        " /DW 500 >>"));
    cidFont.replaceKey("/FontDescriptor", descriptor);
    cidFont.replaceKey("/CIDToGIDMap", m_cidToGid);
    m_toUnicode = QPDFObjectHandle::newStream(&m_pdf, std::string());
    m_font = m_pdf.makeIndirectObject(QPDFObjectHandle::parse(
        std::string("<< /Type /Font /Subtype /Type0 /BaseFont ") + kFontName +
        " /Encoding /Identity-H >>"));
    m_font.replaceKey("/DescendantFonts", QPDFObjectHandle::newArray({cidFont}));
    m_font.replaceKey("/ToUnicode", m_toUnicode);
    return m_font;
}

unsigned PDFTextFont::code(char32_t character) {
    auto found = m_codes.find(character);
    if (found != m_codes.end()) return found->second;
    // Code 0 stays .notdef; beyond 65535 distinct characters the last code is reused.
    const unsigned next = std::min<unsigned>(unsigned(m_codes.size()) + 1, 0xFFFF);
    m_codes.emplace(character, next);
    return next;
}

void PDFTextFont::finish() {
    if (!m_font.isInitialized()) return;
    std::vector<std::pair<unsigned, char32_t>> byCode;
    unsigned maxCode = 0;
    for (const auto& [character, code] : m_codes) {
        byCode.emplace_back(code, character);
        maxCode = std::max(maxCode, code);
    }
    std::sort(byCode.begin(), byCode.end());
    std::string cmap =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
        "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    // A bfchar block may hold at most 100 entries, so 250 codes are written as blocks of 100, 100
    // and 50.
    for (size_t i = 0; i < byCode.size(); i += 100) {
        const size_t n = std::min<size_t>(100, byCode.size() - i);
        cmap += std::to_string(n) + " beginbfchar\n";
        for (size_t k = i; k < i + n; ++k)
            cmap += "<" + hex4(byCode[k].first) + "> <" + utf16Hex(byCode[k].second) + ">\n";
        cmap += "endbfchar\n";
    }
    cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    m_toUnicode.replaceStreamData(cmap, QPDFObjectHandle::newNull(), QPDFObjectHandle::newNull());

    // Two bytes per code, high byte first: with maxCode 2 the map is 0000 0001 0001, which leaves
    // code 0 on glyph 0.
    std::string map(size_t(maxCode + 1) * 2, '\0');
    for (unsigned c = 1; c <= maxCode; ++c) map[size_t(c) * 2 + 1] = 1;  // every code: glyph 1
    m_cidToGid.replaceStreamData(map, QPDFObjectHandle::newNull(), QPDFObjectHandle::newNull());
}

}  // namespace Platform
