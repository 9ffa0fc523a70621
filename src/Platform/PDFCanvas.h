#pragma once

#include <QByteArray>
#include <QColor>
#include <QRectF>
#include <QString>
#include <QTransform>

namespace Platform {

// What a canvas needs of the document it draws into: resource names of the page being
// written and the codes of the text font. The writer supplies it.
class PDFCanvasResources {
public:
    virtual ~PDFCanvasResources() = default;
    // An ExtGState that sets fill and stroke alpha.
    virtual QByteArray alphaState(double alpha) = 0;
    // The glyphless text font (Type0, Identity-H, a ToUnicode entry for every code used).
    virtual QByteArray textFont() = 0;
    // The visible Helvetica of debug drawing (WinAnsi encoding).
    virtual QByteArray visibleFont() = 0;
    // The two-byte code of a character in the text font.
    virtual unsigned textCode(char32_t character) = 0;
};

// Drawing over a page's content as PDF operators, in page space (y upwards). A page draws
// into it whenever it is written; the operators go after the page's own content.
class PDFCanvas {
public:
    explicit PDFCanvas(PDFCanvasResources* resources = nullptr) : m_resources(resources) {}
    virtual ~PDFCanvas() = default;

    virtual void saveState();
    virtual void restoreState();
    virtual void concat(const QTransform& transform);
    virtual void fillRect(const QRectF& rect, const QColor& color);
    // One run of text with `box.height()` as font size, its glyphs stretched (horizontal
    // scaling) so that the run fills the box's width, its glyph box (ascent 0.8, descent 0.2
    // of the size) on the box. The run is always written in the invisible glyphless font, so
    // viewers find and select it; with a colour that is not fully transparent it is shown in
    // that colour in Helvetica as well.
    virtual void drawTextFilling(const QString& text, const QRectF& box, const QColor& color);

    QByteArray content() const { return m_content; }

    // Width of `text` in Helvetica at `size` points (the standard metrics; characters
    // without a metric count as 0.556 em).
    static double helveticaWidth(const QString& text, double size);

    static constexpr double kTextAscent = 0.8;
    static constexpr double kTextDescent = 0.2;
    static constexpr double kTextAdvance = 0.5;

private:
    PDFCanvasResources* m_resources;
    QByteArray m_content;
};

}  // namespace Platform
