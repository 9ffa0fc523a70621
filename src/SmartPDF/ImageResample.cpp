#include "SmartPDF/ImageResample.h"

#include "Platform/ImageFlatten.h"

#include <cmath>
#include <cstdio>

namespace {

void printLine(const char* line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
}

// Bitmaps larger than this are not made (1 GiB at four bytes a pixel).
constexpr double kMaxPixels = double(1 << 28);

bool drawable(double w, double h) {
    return w >= 1 && h >= 1 && w * h <= kMaxPixels;
}

// `source` scaled to w x h pixels, in the source's own format family (grey stays grey).
QImage scaledBitmap(const QImage& source, int w, int h) {
    QImage scaled = source.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (scaled.isNull()) return scaled;
    if (source.format() == QImage::Format_Grayscale8 &&
        scaled.format() != QImage::Format_Grayscale8)
        scaled = scaled.convertToFormat(QImage::Format_Grayscale8);
    return Platform::onWhite(scaled);
}

}  // namespace

double resolution(const Platform::Image& image) {
    const auto& reps = image.representations();
    if (reps.empty()) return 72.0;
    return reps.front()->pixelsWide() * 72.0 / reps.front()->size().width();
}

Platform::Image resample(const Platform::Image& image, int dpi) {
    const double f = dpi / 72.0;
    const double W = image.size().width() * f;
    const double H = image.size().height() * f;

    const QImage source = image.bitmap();
    if (!source.isNull() && drawable(std::trunc(W), std::trunc(H))) {
        QImage scaled = scaledBitmap(source, int(W), int(H));
        if (!scaled.isNull()) return Platform::Image(scaled, image.size());
    }

    printLine("Error getting the image");
    // The best representation for the target is the one with the most pixels that can be
    // drawn at all.
    std::shared_ptr<const Platform::ImageRep> best;
    for (const auto& rep : image.representations())
        if (!best || qint64(rep->pixelsWide()) * rep->pixelsHigh() >
                         qint64(best->pixelsWide()) * best->pixelsHigh())
            best = rep;
    if (!best) return image;
    if (drawable(std::trunc(W), std::trunc(H))) {
        const QImage bitmap = best->bitmap();
        if (!bitmap.isNull()) {
            QImage drawn = scaledBitmap(bitmap, int(W), int(H));
            if (!drawn.isNull()) return Platform::Image(drawn, image.size());
        }
    }
    printLine("Error getting the image Plan B");
    return image;
}
