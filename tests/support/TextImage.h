#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

#include <vector>

struct RenderedWord {
    QString text;
    QRect box;     // ink bounds in pixels
    int baseline;  // y of the baseline in pixels
};

struct TextImage {
    QImage image;
    std::vector<RenderedWord> words;
};

// Black DejaVu Sans words on white, one line per entry, with the pixel box of every word.
// `origin` is where the first line's text starts; `size` of the image (empty: fit the text).
TextImage renderText(const std::vector<QStringList>& lines, int pixelSize = 36,
                     QSize size = QSize(), QPoint origin = QPoint(40, 40),
                     QImage::Format format = QImage::Format_RGB32);
