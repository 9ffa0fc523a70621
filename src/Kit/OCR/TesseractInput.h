#pragma once

#include <QImage>

// What Tesseract reads of a page image. It is brought to the resolution Tesseract reads best
// at (a page image of a known resolution other than that), and to no more than kMaxSide and
// kMaxPixels. Its pixels take the form the tesseract command would give them from a file of the
// same image, so that both find the same text: a bitonal image as it is (bit 1 = paper, as
// SetImage takes it; no thresholding runs on it), a grey one as 8-bit grey, anything else as
// RGBA, whose channels Tesseract thresholds one by one. Transparent parts become paper, not ink.
struct TesseractInput {
    // Largest image handed to Tesseract.
    static constexpr int kMaxSide = 16000;
    static constexpr qint64 kMaxPixels = 40'000'000;
    // The resolution at which Tesseract reads best (recall measured on the corpus scans at 200,
    // 300 and 400 dpi; see bench/README.md).
    static constexpr double kReadingDpi = 300;

    QImage image;
    int bytesPerPixel = 4;  // 0: one bit per pixel
    // Pixels of `image` per pixel of the page image, across and down.
    double scaleX = 1;
    double scaleY = 1;

    // `dpi` is the page image's resolution; 72 says none is known (the image is read at its
    // own size and Tesseract estimates it). `readingDpi` 0 reads every image at its own size.
    static TesseractInput of(const QImage& page, double dpi, double readingDpi = kReadingDpi);

    // The resolution `image` is read at: the page image's, scaled; 0 when unknown.
    double dpi = 0;
};
