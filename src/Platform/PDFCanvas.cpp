/*
 * Builds a PDF content stream by appending operators as text to m_content, in the order of the
 * calls. Coordinates are written as given and take effect under the matrices set by concat, so
 * saveState and restoreState must be paired by the caller. Font, alpha and character codes come
 * from the resources object; without it text is left out and rectangles are filled opaque. Filled
 * rectangles and visible text save and restore the graphics state themselves, so their colour
 * doesn't reach later drawing.
 */
#include "Platform/PDFCanvas.h"

#include "Platform/BidiOrder.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Platform {
namespace {

// PDF numbers have no exponent form, so values are written with four decimals and then trimmed:
// 12.5 gives 12.5000 and then 12.5, while -0.00001 gives -0.0000, -0 and at last 0. Infinities and
// NaN can't be written and become 0.
QByteArray num(double v) {
    if (!std::isfinite(v)) v = 0;
    if (std::fabs(v) < 1e-9) v = 0;
    QByteArray text = QByteArray::number(v, 'f', 4);
    while (text.endsWith('0')) text.chop(1);
    if (text.endsWith('.')) text.chop(1);
    if (text == "-0") text = "0";
    return text;
}

// Helvetica advance widths (1/1000 em) of the printable ASCII characters 32..126.
constexpr short kHelveticaAscii[95] = {
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,  // ' '../
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,  // 0..?
    1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,  // @..O
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,   // P.._
    333, 556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,   // `..o
    556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584};       // p..~

double helveticaEm(QChar c) {
    ushort u = c.unicode();
    if (u >= 32 && u <= 126) return kHelveticaAscii[u - 32] / 1000.0;
    // Accented letters measure as their base letter.
    const QString decomposed = c.decomposition();
    if (!decomposed.isEmpty()) {
        u = decomposed.at(0).unicode();
        if (u >= 32 && u <= 126) return kHelveticaAscii[u - 32] / 1000.0;
    }
    return 0.556;
}

QByteArray winAnsiHex(const QString& text) {
    QByteArray hex = "<";
    for (QChar c : text) {
        const ushort u = c.unicode();
        // In these two ranges the WinAnsi code equals the Unicode value, so é is written as E9.
        // Other characters become a question mark.
        const int byte = (u >= 32 && u <= 126) || (u >= 0xA0 && u <= 0xFF) ? u : '?';
        hex += QByteArray::number(byte, 16).rightJustified(2, '0');
    }
    return hex + ">";
}

}  // namespace

void PDFCanvas::saveState() { m_content += "q\n"; }

void PDFCanvas::restoreState() { m_content += "Q\n"; }

void PDFCanvas::concat(const QTransform& t) {
    m_content += num(t.m11()) + ' ' + num(t.m12()) + ' ' + num(t.m21()) + ' ' + num(t.m22()) +
                 ' ' + num(t.dx()) + ' ' + num(t.dy()) + " cm\n";
}

void PDFCanvas::fillRect(const QRectF& rect, const QColor& color) {
    m_content += "q\n";
    if (m_resources && color.alphaF() < 1.0)
        m_content += "/" + m_resources->alphaState(color.alphaF()) + " gs\n";
    m_content += num(color.redF()) + ' ' + num(color.greenF()) + ' ' + num(color.blueF()) +
                 " rg\n" + num(rect.x()) + ' ' + num(rect.y()) + ' ' + num(rect.width()) + ' ' +
                 num(rect.height()) + " re f\nQ\n";
}

void PDFCanvas::drawTextFilling(const QString& text, const QRectF& box, const QColor& color) {
    const double size = box.height();
    // Tj sets glyphs from left to right as they come, so the characters are first put in the order
    // they are shown.
    const std::u32string characters = visualOrder(text.toStdU32String());
    if (!m_resources || characters.empty() || size <= 0 || box.width() <= 0) return;
    // The box's y is its lower edge: at y 100 and height 10 the baseline lies at 102.
    const double baseline = box.y() + kTextDescent * size;

    QByteArray codes = "<";
    for (char32_t c : characters)
        codes += QByteArray::number(m_resources->textCode(c), 16).rightJustified(4, '0');
    codes += ">";
    // Each glyph advances half the size: ten characters at size 12 take 60 points, and a box 90
    // wide needs a scaling of 150 percent. Mode 3 makes the run invisible. Mode and scaling
    // outlast ET, which is why the visible copy sets its own.
    const double natural = double(characters.size()) * kTextAdvance * size;
    m_content += "BT\n/" + m_resources->textFont() + ' ' + num(size) + " Tf\n3 Tr\n" +
                 num(100.0 * box.width() / natural) + " Tz\n1 0 0 1 " + num(box.x()) + ' ' +
                 num(baseline) + " Tm\n" + codes + " Tj\nET\n";

    // Helvetica's widths differ from the fixed advance above, so the visible copy gets its own
    // scaling. "Hi" at size 10 measures 7.22 + 2.22 = 9.44.
    const double measured = helveticaWidth(text, size);
    if (color.alphaF() <= 0.0 || measured <= 0) return;
    // The visible copy is decoration of debug drawing: marked as an artifact, not as text.
    m_content += "/Artifact BMC\nq\n";
    if (color.alphaF() < 1.0) m_content += "/" + m_resources->alphaState(color.alphaF()) + " gs\n";
    m_content += num(color.redF()) + ' ' + num(color.greenF()) + ' ' + num(color.blueF()) +
                 " rg\nBT\n/" + m_resources->visibleFont() + ' ' + num(size) + " Tf\n0 Tr\n" +
                 num(100.0 * box.width() / measured) + " Tz\n1 0 0 1 " + num(box.x()) + ' ' +
                 num(baseline) + " Tm\n" + winAnsiHex(text) + " Tj\nET\nQ\nEMC\n";
}

double PDFCanvas::helveticaWidth(const QString& text, double size) {
    double em = 0;
    for (QChar c : text) {
        // A surrogate pair is one character and is measured once, at its high half.
        if (c.isLowSurrogate()) continue;
        em += helveticaEm(c);
    }
    return em * size;
}

}  // namespace Platform
