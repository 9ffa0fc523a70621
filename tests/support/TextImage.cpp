/*
 * Lays the words out from font metrics first and paints them afterwards, because the image may
 * take its size from the layout. The boxes handed to the caller also place the drawing.
 */
#include "support/TextImage.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

TextImage renderText(const std::vector<QStringList>& lines, int pixelSize, QSize size,
                     QPoint origin, QImage::Format format) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    const QFontMetrics metrics(font);
    const int lineHeight = metrics.height() * 3 / 2;
    const int space = metrics.horizontalAdvance(QLatin1Char(' ')) * 2;

    TextImage result;
    int widest = 0;
    int baseline = origin.y() + metrics.ascent();
    for (const QStringList& line : lines) {
        int x = origin.x();
        for (const QString& word : line) {
            const QRect ink = metrics.tightBoundingRect(word).translated(x, baseline);
            result.words.push_back({word, ink, baseline});
            x += metrics.horizontalAdvance(word) + space;
        }
        widest = std::max(widest, x);
        baseline += lineHeight;
    }
    // The loop leaves `baseline` one line too far down, so one lineHeight comes off again.
    // `widest` still includes the gap after the last word.
    if (size.isEmpty()) size = QSize(widest + origin.x(), baseline - lineHeight + origin.y() + metrics.descent());

    result.image = QImage(size, format);
    result.image.fill(format == QImage::Format_ARGB32 ? Qt::transparent : Qt::white);
    QPainter painter(&result.image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (const RenderedWord& word : result.words) {
        // The ink box's left edge sits at the pen position plus the glyph's left bearing.
        const QRect ink = metrics.tightBoundingRect(word.text);
        // Recovers the pen position: with the pen at 40 and a left bearing of 3 the box starts at
        // 43, and 43 - 3 is 40 again.
        painter.drawText(QPoint(word.box.left() - ink.left(), word.baseline), word.text);
    }
    painter.end();
    return result;
}
