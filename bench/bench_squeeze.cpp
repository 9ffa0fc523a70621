// Squeeze of a scanned A4 page: each stage timed on its own, the library calls alone, the whole
// squeeze, and a sweep of the PNG encoder's zlib levels and row filters.
//
//   build/bench/bench_squeeze [--benchmark_filter=...]
#include "Platform/Image.h"
#include "Platform/ImageDecoder.h"
#include "Platform/ImageJpeg.h"
#include "Platform/ImagePng.h"
#include "Platform/JpegCompress.h"
#include "SmartPDF/ImageEncoding.h"
#include "SmartPDF/ImageResample.h"
#include "SmartPDF/ImageSqueeze.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QFont>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QRandomGenerator>

#include <spng.h>
#include <turbojpeg.h>

#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <fstream>
#include <map>
#include <vector>

namespace {

// In points, chosen to match the pixel size exactly: 595.2 / 72 * 300 = 2480 and 841.92 / 72 * 300
// = 3508.
const QSizeF kA4(595.2, 841.92);

// 2480 x 3508 pixels (A4 at 300 dpi): paper noise, lines of text and a photo region.
QImage scanPage() {
    QImage page(2480, 3508, QImage::Format_RGB32);
    page.fill(Qt::white);
    // The fixed seed gives the same noise on every run, so byte counts can be compared between
    // runs.
    QRandomGenerator rng(42);
    {
        // The enclosing block ends the painter before the loops below write to the pixels
        // directly.
        QPainter p(&page);
        p.setRenderHint(QPainter::TextAntialiasing);
        QFont font("DejaVu Serif");
        font.setPixelSize(42);  // 10 pt at 300 dpi
        p.setFont(font);
        p.setPen(QColor(25, 25, 30));
        const QString words = QStringLiteral(
            "The quick brown fox jumps over the lazy dog while the committee reviews the "
            "quarterly figures and approves the budget for the coming year. ");
        for (int line = 0, y = 300; y < 3300; ++line, y += 62) {
            if (y > 1500 && y < 2500) continue;  // the photo's place
            p.drawText(250, y, words.mid((line * 7) % 40, 95));
        }
    }
    // A photo: smooth shapes with grain.
    for (int y = 1480; y < 2460; ++y) {
        auto* line = reinterpret_cast<QRgb*>(page.scanLine(y));
        for (int x = 300; x < 2180; ++x) {
            const double u = x / 180.0, v = y / 140.0;
            const int r = int(128 + 90 * std::sin(u) * std::cos(v * 0.7));
            const int g = int(120 + 80 * std::sin(u * 0.6 + v));
            const int b = int(110 + 70 * std::cos(u * 0.3 - v * 0.9));
            // Grain from -12 to 12. The same value goes to all three channels, so it changes
            // brightness and not hue.
            const int n = int(rng.bounded(25)) - 12;
            line[x] = qRgb(qBound(0, r + n, 255), qBound(0, g + n, 255), qBound(0, b + n, 255));
        }
    }
    // Paper and sensor noise everywhere.
    for (int y = 0; y < page.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(page.scanLine(y));
        for (int x = 0; x < page.width(); ++x) {
            // Noise from -3 to 3, added to the photo as well. On white paper the clamp turns 0 to
            // 3 into 255, so about four pixels in seven stay pure white and the rest fall to
            // 252-254.
            const int n = int(rng.bounded(7)) - 3;
            const QRgb c = line[x];
            line[x] = qRgb(qBound(0, qRed(c) + n, 255), qBound(0, qGreen(c) + n, 255),
                           qBound(0, qBlue(c) + n, 255));
        }
    }
    return page;
}

// The page is drawn on the first call and then shared by all callers. Drawing its text needs the
// QGuiApplication, so nothing may call this before main has made one.
const Platform::Image& source() {
    static const Platform::Image image(scanPage(), kA4);
    return image;
}

// The image at a mode's resolution, as the squeeze encodes it.
const Platform::Image& at(int dpi) {
    // References handed out stay valid while other resolutions are added, because a std::map does
    // not move its elements. A source that is not above the wanted resolution is stored without
    // resampling.
    static std::map<int, Platform::Image> cache;
    auto it = cache.find(dpi);
    if (it == cache.end())
        it = cache.emplace(dpi, resolution(source()) > dpi ? resample(source(), dpi) : source()).first;
    return it->second;
}

SmartPDFSqueezeModePtr modeFor(int dpi) {
    const int quality = dpi == 72 ? 25 : dpi == 144 ? 50 : 75;  // the presets
    return SmartPDFSqueezeMode::create(dpi, quality, SmartPDFSqueezeColors::colors,
                                       SmartPDFSqueezeMethod::best, "bench", "Bench");
}

// Taken from the mode itself, so that the stages timed alone use the same quality as the whole
// squeeze.
int qualityFor(int dpi) { return modeFor(dpi)->quality(); }

// --- the stages as the squeeze runs them -------------------------------------------------

void BM_Resample(benchmark::State& state) {
    const int dpi = int(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(resample(source(), dpi));
}

void BM_PngData(benchmark::State& state) {
    // Fetched before the loop, so that resampling is not part of the encoding time.
    const Platform::Image& image = at(int(state.range(0)));
    qint64 bytes = 0;
    for (auto _ : state) bytes = pngData(image)->size();
    state.counters["bytes"] = double(bytes);
}

void BM_JpegData(benchmark::State& state) {
    const int dpi = int(state.range(0));
    const Platform::Image& image = at(dpi);
    qint64 bytes = 0;
    // jpegData takes the quality as a fraction: at 144 dpi, 50 / 100.0 = 0.5. libJpeg below takes
    // the 50 itself.
    for (auto _ : state) bytes = jpegData(image, qualityFor(dpi) / 100.0)->size();
    state.counters["bytes"] = double(bytes);
}

// Encodes the page both ways and keeps the smaller result; a tie goes to the PNG. Both encoders
// must deliver a result, as both are dereferenced.
QByteArray winner(int dpi) {
    const QByteArray png = *pngData(at(dpi));
    const QByteArray jpeg = *jpegData(at(dpi), qualityFor(dpi) / 100.0);
    return jpeg.size() < png.size() ? jpeg : png;
}

void BM_DecodeWinner(benchmark::State& state) {
    const QByteArray bytes = winner(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(Platform::ImageDecoder::decode(bytes));
    state.counters["bytes"] = double(bytes.size());
    // A PNG file starts with byte 0x89 and the letters PNG. The P is not a hex digit, so the
    // escape ends after 89.
    state.SetLabel(bytes.startsWith("\x89PNG") ? "png" : "jpg");
}

void BM_Squeeze(benchmark::State& state) {
    const int dpi = int(state.range(0));
    const SmartPDFSqueezeModePtr mode = modeFor(dpi);
    // Declared outside the loop so that the size and the chosen mode of the last iteration can be
    // reported after it.
    SmartImageMeta result;
    for (auto _ : state) result = squeeze(source(), mode);
    state.counters["bytes"] = double(result.count);
    state.SetLabel(name(result.mode));
}

// --- the library calls alone, on inputs prepared outside the timing ------------------------

void BM_LibScale(benchmark::State& state) {
    const int dpi = int(state.range(0));
    const QImage bitmap = source().bitmap();
    // Truncated to whole pixels: at 144 dpi 595.2 * 2 = 1190.4 gives 1190, and 841.92 * 2 =
    // 1683.84 gives 1683.
    const int w = int(kA4.width() * dpi / 72), h = int(kA4.height() * dpi / 72);
    if (dpi >= 300) {
        state.SkipWithError("not resampled at its own resolution");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(bitmap.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
}

// spng on packed RGB rows.
QByteArray spngEncode(const std::vector<unsigned char>& rgb, int w, int h, int level, int filters) {
    spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
    spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
    spng_set_option(ctx, SPNG_IMG_COMPRESSION_LEVEL, level);
    spng_set_option(ctx, SPNG_FILTER_CHOICE, filters);
    spng_ihdr ihdr{};
    ihdr.width = quint32(w);
    ihdr.height = quint32(h);
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR;
    spng_set_ihdr(ctx, &ihdr);
    // SPNG_FMT_PNG means the samples already have the layout given in the header, here 8-bit RGB
    // without row padding, so the buffer must hold exactly w * h * 3 bytes. The finalize flag also
    // writes the end of the file.
    spng_encode_image(ctx, rgb.data(), rgb.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    size_t len = 0;
    int error = 0;
    void* out = spng_get_png_buffer(ctx, &len, &error);
    QByteArray result(static_cast<const char*>(out), qsizetype(len));
    // Getting the buffer passes its ownership to the caller. It is freed here, after QByteArray
    // has made its own copy.
    std::free(out);
    spng_ctx_free(ctx);
    return result;
}

// QImage pads each row to a multiple of four bytes: 595 RGB pixels take 1785 bytes but are stored
// in 1788. Copying row by row drops the padding, which spngEncode would otherwise read as pixels.
std::vector<unsigned char> packedRgb(const QImage& bitmap) {
    const QImage rgb = bitmap.convertToFormat(QImage::Format_RGB888);
    std::vector<unsigned char> packed(size_t(rgb.width()) * rgb.height() * 3);
    for (int y = 0; y < rgb.height(); ++y)
        std::memcpy(packed.data() + size_t(y) * rgb.width() * 3, rgb.constScanLine(y), size_t(rgb.width()) * 3);
    return packed;
}

void BM_LibSpng(benchmark::State& state) {
    const QImage bitmap = at(int(state.range(0))).bitmap();
    const auto rgb = packedRgb(bitmap);
    // The encoder's own defaults, so that this time can be set against BM_PngData.
    const auto options = Platform::ImagePng::defaultOptions();
    for (auto _ : state)
        benchmark::DoNotOptimize(spngEncode(rgb, bitmap.width(), bitmap.height(), options.level, options.filters));
}

// libjpeg with Huffman tables made for the image, as the squeeze's encoder calls it.
void libJpeg(const QImage& bitmap, int quality) {
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // The row stride is passed along because a row may be longer than its pixels. The flag after
    // it tells 8-bit grey bitmaps from colour ones.
    Platform::compressJpeg(bitmap.constBits(), bitmap.width(), bitmap.height(),
                           int(bitmap.bytesPerLine()), bitmap.format() == QImage::Format_Grayscale8,
                           quality, 0, &out, &size);
    std::free(out);
}

void BM_LibJpeg(benchmark::State& state) {
    const int dpi = int(state.range(0));
    const QImage bitmap = at(dpi).bitmap();
    for (auto _ : state) libJpeg(bitmap, qualityFor(dpi));
}

// The winner as the squeeze decodes it: libturbojpeg for a JPEG, Qt's reader for a PNG.
void libDecode(const QByteArray& bytes, tjhandle tj) {
    if (bytes.startsWith("\x89PNG")) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        // The limit is in megabytes. The full page at 300 dpi needs about 33 at four bytes a
        // pixel.
        reader.setAllocationLimit(1024);
        benchmark::DoNotOptimize(reader.read());
        return;
    }
    auto* src = reinterpret_cast<const unsigned char*>(bytes.constData());
    int w = 0, h = 0, subsamp = 0, cs = 0;
    // The header is read first because the image must be allocated at its size before the pixels
    // are decoded into it.
    tjDecompressHeader3(tj, src, (unsigned long)bytes.size(), &w, &h, &subsamp, &cs);
    QImage image(w, h, QImage::Format_RGB32);
    // BGRX is how Format_RGB32 lies in memory on a little-endian machine, so the decoder writes
    // straight into the image with no conversion.
    tjDecompress2(tj, src, (unsigned long)bytes.size(), image.bits(), w, int(image.bytesPerLine()), h, TJPF_BGRX, 0);
    benchmark::DoNotOptimize(image.constBits());
}

void BM_LibDecode(benchmark::State& state) {
    const QByteArray bytes = winner(int(state.range(0)));
    // One handle serves all iterations, which keeps its setup out of the timing.
    tjhandle tj = tjInitDecompress();
    for (auto _ : state) libDecode(bytes, tj);
    tjDestroy(tj);
}

// The whole squeeze against the library calls it makes, run in turns so that the load of the
// machine falls on both alike. overhead_pct: the squeeze's best time over the sum of the best
// times of its library calls, less 100 %.
void BM_SqueezeOverhead(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const int dpi = int(state.range(0));
    const SmartPDFSqueezeModePtr mode = modeFor(dpi);
    const QImage full = source().bitmap();
    const QImage small = at(dpi).bitmap();
    const auto rgb = packedRgb(small);
    const QByteArray won = winner(dpi);
    const auto options = Platform::ImagePng::defaultOptions();
    // The same test as in at(). When it is false the scale slot times an empty run and adds next
    // to nothing to the sum.
    const bool resampled = resolution(source()) > dpi;
    tjhandle tjd = tjInitDecompress();
    // 1e300 is larger than any real time, so the first run of each slot replaces it.
    double best[5] = {1e300, 1e300, 1e300, 1e300, 1e300};  // squeeze, scale, png, jpeg, decode
    auto timed = [&](int slot, const std::function<void()>& run) {
        const auto start = Clock::now();
        run();
        best[slot] = std::min(best[slot], std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    };
    for (auto _ : state) {
        timed(0, [&] { benchmark::DoNotOptimize(squeeze(source(), mode)); });
        timed(1, [&] {
            if (resampled)
                benchmark::DoNotOptimize(full.scaled(small.width(), small.height(), Qt::IgnoreAspectRatio,
                                                     Qt::SmoothTransformation));
        });
        timed(2, [&] { benchmark::DoNotOptimize(spngEncode(rgb, small.width(), small.height(), options.level, options.filters)); });
        timed(3, [&] { libJpeg(small, mode->quality()); });
        timed(4, [&] { libDecode(won, tjd); });
    }
    tjDestroy(tjd);
    const double libraries = best[1] + best[2] + best[3] + best[4];
    state.counters["squeeze_ms"] = best[0];
    state.counters["scale_ms"] = best[1];
    state.counters["spng_ms"] = best[2];
    state.counters["jpeg_ms"] = best[3];
    state.counters["decode_ms"] = best[4];
    // For example, a squeeze of 110 ms against library calls of 100 ms gives 10. The five minima
    // may come from different iterations, so a small negative value is possible.
    state.counters["overhead_pct"] = 100.0 * (best[0] / libraries - 1.0);
}
// The fixed count gives each slot the best of eight rounds. The time the benchmark prints covers
// all five slots together; the counters hold the separate figures.
BENCHMARK(BM_SqueezeOverhead)->Arg(72)->Arg(144)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(8);

// Each stage runs at the three resolutions for at least half a second each. The argument reaches
// the function as state.range(0).
#define STAGES(bm) BENCHMARK(bm)->Arg(72)->Arg(144)->Arg(300)->Unit(benchmark::kMillisecond)->MinTime(0.5)
STAGES(BM_Resample);
STAGES(BM_PngData);
STAGES(BM_JpegData);
STAGES(BM_DecodeWinner);
STAGES(BM_Squeeze);
STAGES(BM_LibScale);
STAGES(BM_LibSpng);
STAGES(BM_LibJpeg);
STAGES(BM_LibDecode);

// --- zlib level and row filters of the PNG encoder ----------------------------------------

double millis(const std::function<void()>& run, int repeats) {
    double best = 1e300;
    for (int i = 0; i < repeats; ++i) {
        const auto start = std::chrono::steady_clock::now();
        run();
        best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

// Tries 9 levels with 6 filter choices, 54 settings at each resolution. The rows of a resolution
// are collected first and judged afterwards, since the smallest size must be known before any row
// can be compared with it.
void sweepPngOptions(std::ostream& out) {
    struct Filter {
        const char* name;
        int mask;
    };
    const Filter filters[] = {{"none", SPNG_FILTER_CHOICE_NONE}, {"sub", SPNG_FILTER_CHOICE_SUB},
                              {"up", SPNG_FILTER_CHOICE_UP},     {"avg", SPNG_FILTER_CHOICE_AVG},
                              {"paeth", SPNG_FILTER_CHOICE_PAETH}, {"all", SPNG_FILTER_CHOICE_ALL}};
    struct Row {
        int level;
        // Points into the filters array above, which outlives the rows.
        const Filter* filter;
        qsizetype bytes;
        double ms;
    };
    // Per option (level x filter): within 3 % at every resolution, and the time summed.
    std::map<std::pair<int, int>, std::pair<bool, double>> overall;
    out << "PNG encoder sweep (best of 3 runs, 1 at 300 dpi; size relative to the smallest of levels 6-9)\n";
    for (int dpi : {72, 144, 300}) {
        const QImage bitmap = at(dpi).bitmap();
        std::vector<Row> rows;
        for (int level = 1; level <= 9; ++level)
            for (const Filter& f : filters) {
                QByteArray png;
                const double ms = millis([&] { png = Platform::ImagePng::encode(bitmap, dpi, {level, f.mask}); },
                                         dpi == 300 ? 1 : 3);
                rows.push_back({level, &f, png.size(), ms});
            }
        // Only levels 6 to 9 set the reference, so a lower level that happens to be smaller prints
        // a negative percentage.
        qsizetype smallest = std::numeric_limits<qsizetype>::max();
        for (const Row& r : rows)
            if (r.level >= 6) smallest = std::min(smallest, r.bytes);
        const Row* fastest = nullptr;
        for (const Row& r : rows) {
            // With a smallest size of 1,000,000 bytes, anything up to 1,030,000 passes. The
            // smallest row itself passes, so a fastest row is always found.
            const bool within = double(r.bytes) <= double(smallest) * 1.03;
            if (within && (!fastest || r.ms < fastest->ms)) fastest = &r;
            // The entry starts as true and 0 ms at the first resolution, and later ones find it
            // again. One miss makes ok false for good, while the times keep adding up.
            auto& [ok, total] = overall.try_emplace({r.level, r.filter->mask}, true, 0.0).first->second;
            ok = ok && within;
            total += r.ms;
        }
        out << "  " << dpi << " dpi (" << bitmap.width() << " x " << bitmap.height() << "):\n";
        for (const Row& r : rows) {
            char line[160];
            // Rows are matched with the fastest one by address, which is why the loop takes them
            // by reference.
            std::snprintf(line, sizeof line, "    level %d %-5s %9lld bytes %+6.2f %% %8.1f ms%s\n", r.level,
                          r.filter->name, (long long)r.bytes, 100.0 * (double(r.bytes) / double(smallest) - 1), r.ms,
                          &r == fastest ? "  <- fastest within 3 %" : "");
            out << line;
        }
    }
    const auto defaults = Platform::ImagePng::defaultOptions();
    // Stays at level 0 with 1e300 ms if no setting passes at every resolution.
    std::pair<int, int> best{0, 0};
    double bestTime = 1e300;
    for (const auto& [option, result] : overall)
        if (result.first && result.second < bestTime) best = option, bestTime = result.second;
    auto filterName = [&](int mask) {
        for (const Filter& f : filters)
            if (f.mask == mask) return f.name;
        // Reached when the mask is not one of the six in the table, such as another combination of
        // filters.
        return "?";
    };
    out << "  fastest within 3 % at every resolution: level " << best.first << " " << filterName(best.second)
        << " (" << bestTime << " ms in all); the encoder's default: level " << defaults.level << " "
        << filterName(defaults.filters) << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    // Lets the program run without a display, unless the user has chosen a platform. It must be
    // set before QGuiApplication is constructed, which reads it.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Removes the flags it knows from argv, so the search for --no-sweep below sees only the rest.
    benchmark::Initialize(&argc, argv);

    // The squeeze prints its lines on standard output; the report goes to the original one.
    std::fflush(stdout);
    // Keeps the original output under a new descriptor. This must come before dup2, which replaces
    // descriptor 1.
    const int report = dup(1);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    // Descriptor 1 goes on referring to /dev/null after this one is closed.
    close(null);
    // A standard stream cannot be built from a descriptor number, so the kept one is opened by its
    // path.
    std::ofstream out("/dev/fd/" + std::to_string(report));

    bool sweep = true;
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--no-sweep") sweep = false;
    if (sweep) sweepPngOptions(out);
    out.flush();

    benchmark::ConsoleReporter reporter;
    // Without this the reporter would write to std::cout, which now ends in /dev/null.
    reporter.SetOutputStream(&out);
    reporter.SetErrorStream(&out);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
