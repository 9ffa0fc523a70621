#include "Kit/OCR/TesseractEngine.h"

#include "Kit/VyrLog.h"
#include "Kit/OCR/VyrOCRLanguages.h"

#include <QPainter>
#include <QSet>

#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>
#include <tesseract/resultiterator.h>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <set>

namespace {

// One engine per thread. Tesseract's parallel loops (OpenMP) are limited to this thread:
// several recognitions run side by side instead, one per worker, which is what keeps the
// cores busy without oversubscribing them. OMP_THREAD_LIMIT is read by the OpenMP runtime
// when it loads, before any code of ours runs, so the limit is set per thread here.
struct Worker {
    tesseract::TessBaseAPI api;
    QString datapath;
    QStringList languages;
    bool loaded = false;

    Worker() {
        using SetMaxActiveLevels = void (*)(int);
        static const auto setLevels =
            reinterpret_cast<SetMaxActiveLevels>(::dlsym(RTLD_DEFAULT, "omp_set_max_active_levels"));
        if (setLevels) setLevels(0);  // no active parallel region: each runs on one thread
    }
    ~Worker() { api.End(); }
};

thread_local std::unique_ptr<Worker> threadWorker;

Worker* workerFor(const QString& datapath, const QStringList& languages) {
    if (!threadWorker) threadWorker = std::make_unique<Worker>();
    Worker& worker = *threadWorker;
    if (worker.loaded && worker.datapath == datapath && worker.languages == languages) return &worker;
    worker.loaded = false;
    // Tesseract's own diagnostics would go to standard error; ours go to the log.
    worker.api.SetVariable("debug_file", "/dev/null");
    const QByteArray path = datapath.toLocal8Bit();
    const QByteArray codes = languages.join(QLatin1Char('+')).toLatin1();
    if (worker.api.Init(path.constData(), codes.constData(), tesseract::OEM_DEFAULT) != 0) {
        VYR_LOG_ERROR(QStringLiteral("Tesseract could not load the languages ") +
                      QString::fromLatin1(codes) + QStringLiteral(" from ") + datapath);
        threadWorker.reset();
        return nullptr;
    }
    worker.api.SetVariable("debug_file", "/dev/null");
    // Whole pages: find the columns, blocks and pictures, as the tesseract command does (the
    // library's own default reads the image as one block of text).
    worker.api.SetPageSegMode(tesseract::PSM_AUTO);
    worker.datapath = datapath;
    worker.languages = languages;
    worker.loaded = true;
    return &worker;
}

void warnOnce(const QString& message) {
    static std::mutex mutex;
    static std::set<QString> said;
    {
        std::lock_guard lock(mutex);
        if (!said.insert(message).second) return;
    }
    VYR_LOG_WARNING(message);
}

struct Monitor {
    VyrOCRProtocol* delegate = nullptr;
    int lastProgress = -1;
    bool cancelled = false;

    void progress(int percent) {
        percent = std::clamp(percent, 0, 100);
        if (!delegate || percent <= lastProgress) return;
        lastProgress = percent;
        delegate->progressOCR(VyrOCRProgressInfo{static_cast<double>(percent)});
    }
    bool isCancelled() {
        if (!cancelled && delegate && delegate->isCancelledOCR()) cancelled = true;
        return cancelled;
    }
};

bool cancelCallback(void* context, int /*words*/) {
    return static_cast<Monitor*>(context)->isCancelled();
}

bool progressCallback(tesseract::ETEXT_DESC* description, int, int, int, int) {
    static_cast<Monitor*>(description->cancel_this)->progress(description->progress);
    return true;
}

// What Tesseract reads, in the form the tesseract command would give it from the same file so
// that both find the same text: a bitonal image as it is (bit 1 = paper, as SetImage takes it;
// no thresholding runs on it), a grey one as 8-bit grey, anything else as RGBA, whose channels
// Tesseract thresholds one by one. Transparent parts become paper, not ink. At most kMaxSide
// and kMaxPixels; `scale` is the factor applied.
struct Prepared {
    QImage image;
    int bytesPerPixel;  // 0: one bit per pixel
};

Prepared prepare(const QImage& image, double& scale) {
    const qint64 pixels = qint64(image.width()) * image.height();
    scale = std::min({1.0, double(TesseractEngine::kMaxSide) / image.width(),
                      double(TesseractEngine::kMaxSide) / image.height(),
                      std::sqrt(double(TesseractEngine::kMaxPixels) / double(pixels))});
    QImage source = image;
    if (scale < 1.0) {
        const int w = std::max(1, int(std::floor(image.width() * scale)));
        const int h = std::max(1, int(std::floor(image.height() * scale)));
        source = image.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        scale = double(w) / image.width();
    }
    if (source.format() == QImage::Format_Mono || source.format() == QImage::Format_MonoLSB) {
        QImage mono = source.convertToFormat(QImage::Format_Mono);
        const QList<QRgb> colors = mono.colorTable();
        if (colors.size() == 2 && qAlpha(colors[0]) == 255 && qAlpha(colors[1]) == 255) {
            if (qGray(colors[1]) < qGray(colors[0])) mono.invertPixels();
            return {mono, 0};
        }
    }
    if (source.hasAlphaChannel()) {
        QImage flat(source.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter painter(&flat);
        painter.drawImage(0, 0, source);
        painter.end();
        source = flat;
    }
    const bool grey = source.format() == QImage::Format_Grayscale8 ||
                      source.format() == QImage::Format_Grayscale16 ||
                      (source.format() == QImage::Format_Indexed8 && source.isGrayscale());
    if (grey) return {source.convertToFormat(QImage::Format_Grayscale8), 1};
    return {source.convertToFormat(QImage::Format_RGBA8888), 4};
}

std::optional<VyrOCRFont> fontOf(const tesseract::ResultIterator& it) {
    bool bold = false, italic = false, underlined = false, mono = false, serif = false,
         smallcaps = false;
    int pointSize = 0, fontId = 0;
    const char* name = it.WordFontAttributes(&bold, &italic, &underlined, &mono, &serif,
                                             &smallcaps, &pointSize, &fontId);
    if (!name) return std::nullopt;
    return VyrOCRFont{QString::fromUtf8(name), double(pointSize), bold,  smallcaps,
                      italic,                  mono,              serif, underlined};
}

}  // namespace

double TesseractEngine::resolutionOf(const QImage& image) {
    const int dotsPerMeter = image.dotsPerMeterX();
    if (dotsPerMeter <= 0) return 72;
    return std::round(dotsPerMeter * 0.0254);
}

QStringList TesseractEngine::resolveLanguages(const QString& requested) {
    const VyrOCRLanguages& installed = VyrOCRLanguages::sharedObject();
    QStringList codes;
    for (const QString& part : requested.split(QLatin1Char('+'), Qt::SkipEmptyParts)) {
        const QString code = part.trimmed();
        if (code.isEmpty() || codes.contains(code)) continue;
        if (!VyrOCRLanguages::isWellFormedCode(code) || !installed.isInstalled(code)) {
            warnOnce(QStringLiteral("OCR language '") + code +
                     QStringLiteral("' is not installed, left out"));
            continue;
        }
        codes.push_back(code);
    }
    if (!codes.isEmpty()) return codes;
    QString fallback;
    if (installed.isInstalled(QStringLiteral("eng"))) {
        fallback = QStringLiteral("eng");
    } else if (const auto all = installed.languages(); !all.empty()) {
        fallback = all.front().code;
    }
    if (fallback.isEmpty()) {
        warnOnce(QStringLiteral("No OCR language is installed"));
        return {};
    }
    warnOnce(QStringLiteral("None of the OCR languages '") + requested +
             QStringLiteral("' is installed, using ") + fallback);
    return {fallback};
}

std::optional<VyrOCRResult> TesseractEngine::recognize(const QImage& image,
                                                       const QStringList& languages,
                                                       VyrOCRProtocol* delegate) {
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) {
        VYR_LOG_WARNING(QStringLiteral("OCR of an empty image"));
        return std::nullopt;
    }
    if (languages.isEmpty()) return std::nullopt;

    Monitor monitor;
    monitor.delegate = delegate;
    if (monitor.isCancelled()) return std::nullopt;

    VyrOCRResult result;
    result.size = image.size();
    result.dpi = resolutionOf(image);

    // Tesseract refuses images under 3 pixels a side; they hold no text anyway.
    if (image.width() < 3 || image.height() < 3) {
        monitor.progress(100);
        return result;
    }

    Worker* worker = workerFor(VyrOCRLanguages::tessdataDirectory(), languages);
    if (!worker) return std::nullopt;
    tesseract::TessBaseAPI& api = worker->api;

    double scale = 1.0;
    const Prepared input = prepare(image, scale);
    monitor.progress(0);
    if (monitor.isCancelled()) return std::nullopt;

    api.SetImage(input.image.constBits(), input.image.width(), input.image.height(),
                 input.bytesPerPixel, static_cast<int>(input.image.bytesPerLine()));
    // 72 dpi is also what an image without resolution says; Tesseract then estimates the
    // resolution from the text, as it does for such a file on the command line.
    const double sourceDpi = result.dpi * scale;
    if (result.dpi != 72 && sourceDpi >= 70 && sourceDpi <= 2400)
        api.SetSourceResolution(int(std::lround(sourceDpi)));

    tesseract::ETEXT_DESC description;
    description.cancel = &cancelCallback;
    description.cancel_this = &monitor;
    description.progress_callback2 = &progressCallback;
    const int status = api.Recognize(&description);
    if (monitor.isCancelled()) {
        api.Clear();
        return std::nullopt;
    }
    if (status != 0) {
        VYR_LOG_WARNING(QStringLiteral("Tesseract failed to recognise an image of ") +
                        QString::number(image.width()) + QLatin1Char('x') +
                        QString::number(image.height()));
        api.Clear();
        return std::nullopt;
    }

    std::unique_ptr<tesseract::ResultIterator> it(api.GetIterator());
    if (it) {
        const tesseract::PageIteratorLevel level = tesseract::RIL_WORD;
        do {
            if (it->Empty(level)) continue;
            const std::unique_ptr<char[]> text(it->GetUTF8Text(level));
            const QString word = QString::fromUtf8(text.get()).trimmed();
            int left = 0, top = 0, right = 0, bottom = 0;
            if (word.isEmpty() || !it->BoundingBox(level, &left, &top, &right, &bottom)) continue;
            int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            const double baseline =
                it->Baseline(level, &x1, &y1, &x2, &y2) ? (y1 + y2) / 2.0 : double(bottom);
            VyrOCRWord item{word,
                            QRectF(left / scale, top / scale, (right - left) / scale,
                                   (bottom - top) / scale),
                            double(it->Confidence(level)), baseline / scale, fontOf(*it)};
            if (item.font && std::find(result.fonts.begin(), result.fonts.end(), *item.font) ==
                                 result.fonts.end())
                result.fonts.push_back(*item.font);
            result.words.push_back(std::move(item));
        } while (it->Next(level));
    }
    it.reset();
    api.Clear();
    monitor.progress(100);
    return result;
}
