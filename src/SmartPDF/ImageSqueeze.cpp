#include "SmartPDF/ImageSqueeze.h"

#include "Platform/ImageDecoder.h"
#include "SmartPDF/ImageEncoding.h"
#include "SmartPDF/ImageResample.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <future>
#include <string>

namespace {

void printLine(const std::string& line) {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

SmartImageMeta finished(SmartImageMeta result) {
    printLine("Result " + result.description());
    return result;
}

// The chosen bytes as the squeezed image, at the size in points of the image they encode; the
// representation keeps the bytes so that a JPEG can be embedded as it is.
std::optional<Platform::Image> decoded(const QByteArray& bytes, QSizeF pointSize) {
    auto file = Platform::ImageDecoder::decode(bytes);
    if (!file) return std::nullopt;
    auto rep = std::make_shared<const Platform::ImageRep>(file->bitmap, pointSize, bytes,
                                                          file->kind, file->orientation);
    return Platform::Image(std::move(rep), pointSize);
}

// Threads that encode beside a squeeze's own thread while cores are idle: the squeezes
// running (each on its caller's thread) and their helpers never outnumber the cores, so a
// document of fewer pages than workers gets both encodings of a page at once, and a busy
// queue gets no extra threads.
class Helpers {
public:
    static Helpers& shared() {
        static Helpers helpers;
        return helpers;
    }
    // Counts a squeeze for as long as it runs.
    struct Running {
        Running() { ++shared().m_busy; }
        ~Running() { --shared().m_busy; }
    };
    // Starts `work` on a helper when a core is idle; false (nothing started) otherwise.
    bool tryRun(std::function<void()> work) {
        if (m_busy.load() >= m_cores) return false;
        ++m_busy;
        const bool started = m_pool.tryStart([this, work = std::move(work)] {
            work();
            --m_busy;
        });
        if (!started) --m_busy;
        return started;
    }

private:
    Helpers() : m_cores(std::max(1, QThread::idealThreadCount())) {
        m_pool.setMaxThreadCount(m_cores);
    }
    QThreadPool m_pool;
    const int m_cores;
    std::atomic<int> m_busy{0};
};

// A colour bitmap whose pixels are all grey, as grey: both encodings spend a third of the
// samples on it (renderings of black-and-white pages, scans without colour).
Platform::Image greyIfGrey(const Platform::Image& image) {
    const QImage bitmap = image.bitmap();
    if (bitmap.format() != QImage::Format_RGB32) return image;
    const int w = bitmap.width(), h = bitmap.height();
    for (int y = 0; y < h; ++y) {
        const quint32* line = reinterpret_cast<const quint32*>(bitmap.constScanLine(y));
        quint32 differ = 0;  // red against green, green against blue
        for (int x = 0; x < w; ++x) differ |= (line[x] ^ (line[x] >> 8)) & 0xFFFF;
        if (differ) return image;
    }
    QImage grey(w, h, QImage::Format_Grayscale8);
    if (grey.isNull()) return image;
    for (int y = 0; y < h; ++y) {
        const quint32* from = reinterpret_cast<const quint32*>(bitmap.constScanLine(y));
        uchar* to = grey.scanLine(y);
        for (int x = 0; x < w; ++x) to[x] = uchar(from[x]);
    }
    return Platform::Image(grey, image.size());
}

void lower(std::atomic<std::int64_t>& limit, std::int64_t value) {
    std::int64_t now = limit.load();
    while (value < now && !limit.compare_exchange_weak(now, value)) {
    }
}

}  // namespace

// The standard PNG encoder, known by its type: a squeeze can then let it stop early.
struct StandardPng {
    std::optional<QByteArray> operator()(const Platform::Image& image) const {
        return pngData(image);
    }
};

SqueezeEncoders SqueezeEncoders::standard() {
    SqueezeEncoders encoders;
    encoders.png = StandardPng();
    encoders.jpeg = jpegData;
    return encoders;
}

std::int64_t smallestSqueeze(QSize pixels) {
    if (pixels.width() <= 0 || pixels.height() <= 0) return 0;
    const double w = pixels.width(), h = pixels.height();
    // PNG: a byte a pixel and one a row at the least, deflated at most 1032 to 1. JPEG: a bit
    // for the DC and one for the end of each 8 x 8 block of one component at the least.
    const double png = h * (w + 1) / 1032.0;
    const double jpeg = std::ceil(w / 8) * std::ceil(h / 8) * 2 / 8;
    return std::int64_t(std::min(png, jpeg));
}

SmartImageMeta squeeze(const Platform::Image& image, const SmartPDFSqueezeModePtr& mode) {
    static const SqueezeEncoders encoders = SqueezeEncoders::standard();
    return squeeze(image, mode, encoders, SmartImageMeta::noCount);
}

SmartImageMeta squeeze(const Platform::Image& image, const SmartPDFSqueezeModePtr& mode,
                       std::int64_t limit) {
    static const SqueezeEncoders encoders = SqueezeEncoders::standard();
    return squeeze(image, mode, encoders, limit);
}

SmartImageMeta squeeze(const Platform::Image& input, const SmartPDFSqueezeModePtr& mode,
                       const SqueezeEncoders& encoders, std::int64_t limit) {
    if (!mode) return finished({input, SmartImageMeta::noCount, SmartImageMetaMode::undefined});
    Helpers::Running running;
    // One snapshot, so that an edit of the mode meanwhile can't mix two settings.
    const SmartPDFSqueezeMode::Values values = mode->values();

    Platform::Image image = input;
    if (resolution(image) > values.dpi) image = resample(image, values.dpi);
    image = greyIfGrey(image);

    // With a limit the PNG stops once it is larger than the limit or the JPEG: it can't be
    // chosen then. Without one, both are made whole.
    const bool standardPng = encoders.png.target<StandardPng>() != nullptr;
    const bool limited = limit != SmartImageMeta::noCount && standardPng;
    std::atomic<std::int64_t> pngLimit{limit};
    std::optional<QByteArray> png, jpeg;
    bool pngStopped = false;
    auto encodePng = [&] {
        if (standardPng)
            png = pngData(image, pngLimit, &pngStopped);
        else
            png = encoders.png(image);
    };
    auto encodeJpeg = [&] {
        jpeg = encoders.jpeg(image, values.quality / 100.0);
        if (jpeg && limited) lower(pngLimit, jpeg->size());
    };
    std::promise<void> pngDone;
    if (standardPng && Helpers::shared().tryRun([&] {
            encodePng();
            pngDone.set_value();
        })) {
        encodeJpeg();
        pngDone.get_future().wait();
    } else if (limited) {
        encodeJpeg();  // first, so that the PNG can stop at its size
        encodePng();
    } else {
        encodePng();
        encodeJpeg();
    }
    if (!png && !pngStopped)
        return finished({image, SmartImageMeta::noCount, SmartImageMetaMode::undefined});
    if (!jpeg) return finished({image, SmartImageMeta::noCount, SmartImageMetaMode::undefined});

    std::int64_t best = SmartImageMeta::noCount;
    SmartImageMetaMode kind = SmartImageMetaMode::undefined;
    const QByteArray* chosen = nullptr;
    if (png) {
        printLine("Size png = " + std::to_string(png->size()));
        best = png->size();
        kind = SmartImageMetaMode::png;
        chosen = &*png;
    } else {
        printLine("Size png > " + std::to_string(pngLimit.load()));
    }
    printLine("Size jpg = " + std::to_string(jpeg->size()));
    if (jpeg->size() < best) {
        best = jpeg->size();
        kind = SmartImageMetaMode::jpg;
        chosen = &*jpeg;
    }
    if (!chosen) return finished({image, SmartImageMeta::noCount, SmartImageMetaMode::undefined});
    // Beyond the limit the caller keeps what it has: no need to decode.
    if (best > limit) return finished({image, best, kind});
    if (auto result = decoded(*chosen, image.size())) return finished({*result, best, kind});
    return finished({image, best, kind});
}
