#include "Kit/OCR/TesseractEngine.h"

#include "Kit/OCR/TesseractEnginePool.h"
#include "Kit/OCR/TesseractInput.h"
#include "Kit/OCR/TesseractLanes.h"
#include "Kit/OCR/TesseractMonitor.h"
#include "Kit/OCR/TesseractWords.h"
#include "Kit/OCR/VyrOCRLanguages.h"
#include "Kit/OCR/VyrOCRSettings.h"
#include "Kit/OCR/VyrOCRWorkers.h"
#include "Kit/VyrLog.h"

#include <tesseract/baseapi.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <map>
#include <set>

namespace {

// Engines that read one page side by side at most: one per worker of a queue.
constexpr int kMaxLanes = 8;

// The cores of idle workers lent to one recognition, given back when it ends.
class Loan {
public:
    Loan() : cores_(VyrOCRWorkers::lend(kMaxLanes - 1)) {}
    ~Loan() { VyrOCRWorkers::giveBack(cores_); }
    Loan(const Loan&) = delete;
    Loan& operator=(const Loan&) = delete;
    int lanes() const { return 1 + cores_; }

private:
    int cores_;
};

void warnOnce(const QString& message) {
    static std::mutex mutex;
    static std::set<QString> said;
    {
        std::lock_guard lock(mutex);
        if (!said.insert(message).second) return;
    }
    VYR_LOG_WARNING(message);
}

// The part of the image that is read, sharing its pixels (valid while the image lives).
QImage regionOf(const QImage& image, QRect region) {
    region = region.isNull() ? image.rect() : region.intersected(image.rect());
    if (region == image.rect() || region.isEmpty()) return region.isEmpty() ? QImage() : image;
    if (image.depth() < 8) return image.copy(region);
    const int bytes = image.depth() / 8;
    QImage part(image.constBits() + qsizetype(region.y()) * image.bytesPerLine() +
                    qsizetype(region.x()) * bytes,
                region.width(), region.height(), image.bytesPerLine(), image.format());
    if (image.format() == QImage::Format_Indexed8) part.setColorTable(image.colorTable());
    return part;
}

// The resolved lists, kept for the language setting as it was last written.
struct LanguageCache {
    std::mutex mutex;
    quint64 generation = 0;
    std::optional<QString> folder;
    std::map<QString, QStringList> resolved;

    // Under the lock: forgets what was looked up for an earlier value of the setting.
    void refresh() {
        const quint64 now = VyrOCRSettings::generation();
        if (now == generation) return;
        generation = now;
        folder.reset();
        resolved.clear();
    }
};

LanguageCache& languageCache() {
    static LanguageCache* cache = new LanguageCache;  // asked by workers until the process ends
    return *cache;
}

QStringList resolveNow(const QString& requested) {
    const VyrOCRLanguages& installed = VyrOCRLanguages::sharedObject();
    const QStringList available = installed.installedCodes();
    QStringList codes;
    for (const QString& part : requested.split(QLatin1Char('+'), Qt::SkipEmptyParts)) {
        const QString code = part.trimmed();
        if (code.isEmpty() || codes.contains(code)) continue;
        if (!VyrOCRLanguages::isWellFormedCode(code) || !available.contains(code)) {
            warnOnce(QStringLiteral("OCR language '") + code +
                     QStringLiteral("' is not installed, left out"));
            continue;
        }
        codes.push_back(code);
    }
    if (!codes.isEmpty()) return codes;
    QString fallback;
    if (available.contains(QStringLiteral("eng"))) {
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

}  // namespace

double TesseractEngine::resolutionOf(const QImage& image) {
    // Qt gives every image without a resolution of its own the same default one.
    static const int defaultDotsPerMeter = QImage(1, 1, QImage::Format_RGB32).dotsPerMeterX();
    const int dotsPerMeter = image.dotsPerMeterX();
    if (dotsPerMeter <= 0 || dotsPerMeter == defaultDotsPerMeter) return 72;
    return std::round(dotsPerMeter * 0.0254);
}

QStringList TesseractEngine::resolveLanguages(const QString& requested) {
    LanguageCache& cache = languageCache();
    std::lock_guard lock(cache.mutex);
    cache.refresh();
    auto found = cache.resolved.find(requested);
    if (found == cache.resolved.end()) found = cache.resolved.emplace(requested, resolveNow(requested)).first;
    return found->second;
}

QString TesseractEngine::dataDirectory() {
    LanguageCache& cache = languageCache();
    std::lock_guard lock(cache.mutex);
    cache.refresh();
    if (!cache.folder) cache.folder = VyrOCRLanguages::tessdataDirectory();
    return *cache.folder;
}

std::optional<VyrOCRResult> TesseractEngine::recognize(Request request, VyrOCRProtocol* delegate) {
    QImage image = regionOf(request.image, request.region);
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) {
        VYR_LOG_WARNING(QStringLiteral("OCR of an empty image"));
        return std::nullopt;
    }
    if (request.languages.isEmpty()) return std::nullopt;

    TesseractMonitor monitor(delegate);
    if (monitor.isCancelled()) return std::nullopt;

    VyrOCRResult result;
    result.size = image.size();
    result.dpi = std::round(request.dpi);

    // Tesseract refuses images under 3 pixels a side; they hold no text anyway.
    if (image.width() < 3 || image.height() < 3) {
        monitor.progress(100);
        return result;
    }

    const VyrOCRWorkers::Page busy;
    const QString datapath = dataDirectory();
    TesseractEnginePool::Lease engine = TesseractEnginePool::shared().take(datapath, request.languages);
    if (!engine) return std::nullopt;

    const TesseractInput input = TesseractInput::of(image, request.dpi, request.readingDpi);
    // Only Tesseract's copy is needed from here on.
    image = QImage();
    request.image = QImage();
    monitor.progress(0);
    if (monitor.isCancelled()) return std::nullopt;

    std::optional<std::vector<VyrOCRWord>> words;
    {
        // Alone on the machine, a page is read with the cores of idle workers too.
        const Loan cores;
        words = TesseractLanes::read({input, datapath, request.languages}, engine.api(),
                                     cores.lanes(), monitor);
    }
    engine.api().Clear();
    if (monitor.isCancelled()) return std::nullopt;
    if (!words) {
        VYR_LOG_WARNING(QStringLiteral("Tesseract failed to recognise an image of ") +
                        QString::number(result.size.width()) + QLatin1Char('x') +
                        QString::number(result.size.height()));
        return std::nullopt;
    }
    result.words = std::move(*words);
    TesseractWords::addFonts(result.words, result.fonts);
    monitor.progress(100);
    return result;
}
