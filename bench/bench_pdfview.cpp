// The PDF view and its renderer, measured on the corpus (not a Google Benchmark program: each
// figure is one run of a whole scenario).
//
//   build/bench/bench_pdfview                 # everything
//   build/bench/bench_pdfview --render [scans/masks.pdf ...]  # against mutool only
//   build/bench/bench_pdfview --view [--dpr 2]  # first page and scrolling only
//
// 1. Time from the document given to the view (freeculture.pdf, 352 pages, freshly parsed) to
//    the first page painted with its rendering; median of 5.
// 2. Scrolling end to end in single page continuous mode, 200 pixels every 16 ms, at 1x and
//    2x device-pixel ratio (the 2x pass runs in a child process with QT_SCALE_FACTOR=2): the
//    longest event the main thread handled, the 99th percentile, and the cache's peak bytes
//    against its cap.
// 3. Every corpus file: each page's crop box rendered on one thread the way the view's
//    renderer does (PDFPage::render with options) at 144 dpi, against
//    `mutool draw -r 144 -F pnm -o /dev/null` of the same file in the same run; best of 3 each.
//    mutool's figure includes its start and the opening of the file.
// Figures go to the standard error stream. Corpus folder: QUILLO_CORPUS_DIR, or
// ../shared/corpus from the source tree.

#include "PDFAndThumbnails/PDFView/PDFView.h"
#include "PDFAndThumbnails/Rendering/PageImageCache.h"
#include "SmartPDF/SmartPDFDocument.h"
#include "ScrollTiming.h"
#include "TimedApplication.h"
#include "WidgetBench.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <sys/resource.h>
#include <sys/wait.h>

#include <fcntl.h>
#include <spawn.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {
// Runs of each rendering measure, the best counted (QUILLO_BENCH_RUNS, 3 by default).
const int kRuns = std::max(1, std::getenv("QUILLO_BENCH_RUNS") ? std::atoi(std::getenv("QUILLO_BENCH_RUNS")) : 3);

using bench::corpus;

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

using bench::TimedApplication;

void firstPage(const QByteArray& book) {
    std::vector<double> times;
    for (int run = 0; run < 5; ++run) {
        auto doc = SmartPDFDocument::initWithData(book);
        PDFView view;
        view.resize(800, 1000);
        view.show();
        QCoreApplication::processEvents();
        QElapsedTimer t;
        t.start();
        view.setDocument(doc);
        const auto first = doc->pageAtIndex(0);
        while (!view.cache().find(first.get())) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        view.viewport()->repaint();
        times.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    std::fprintf(stderr, "first page painted: median %.1f ms (min %.1f, max %.1f) of %zu runs\n",
                times[times.size() / 2], times.front(), times.back(), times.size());
}

void scroll(TimedApplication& app, const QByteArray& book) {
    auto doc = SmartPDFDocument::initWithData(book);
    PDFView view;
    view.resize(800, 1000);
    view.show();
    view.setDisplayMode(PDFView::SinglePageContinuous);
    view.setDocument(doc);
    while (view.isRendering()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    PageImageCache::resetPeakBytes();
    app.viewport = view.viewport();
    const double seconds = bench::scrollToTheEnd(view.verticalScrollBar(), 200, app.timing);
    std::vector<double> ms = app.eventMs;
    const double p99 = bench::percentile99(ms);
    std::vector<double> paints = app.paintMs;
    const double paintsP99 = bench::percentile99(paints);
    if (!paints.empty())
        std::fprintf(stderr, "  view paints: %zu, median %.2f ms, 99th percentile %.2f ms, longest %.2f ms\n",
                     paints.size(), paints[paints.size() / 2], paintsP99, paints.back());
    std::fprintf(stderr, "scroll at %.0fx: %zu events in %.1f s, longest %.2f ms (event type %d), "
                "99th percentile %.2f ms; cache peak %.1f MB of %.0f MB\n",
                view.viewport()->devicePixelRatioF(), ms.size(), seconds,
                app.longestMs, app.longestType, p99, double(PageImageCache::peakBytes()) / 1048576,
                double(PageImageCache::capBytes()) / 1048576);
}

struct Timing {
    double wall = 1e300;  // seconds, best run
    double cpu = 1e300;   // seconds of processor time, best run
};

double threadCpuSeconds() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

Timing renderOurs(const QByteArray& bytes, double dpi, int* pages) {
    Timing best;
    for (int run = 0; run < kRuns; ++run) {
        auto doc = SmartPDFDocument::initWithData(bytes);
        if (!doc) return {-1, -1};
        *pages = doc->pageCount();
        Timing t;
        // A thread of its own, as the renderer's threads: MuPDF's per-thread state starts empty.
        std::thread worker([&] {
            QElapsedTimer wall;
            wall.start();
            const double cpu = threadCpuSeconds();
            Platform::PDFRenderOptions options;
            options.scale = dpi / 72;
            for (int i = 0; i < doc->pageCount(); ++i) (void)doc->pageAtIndex(i)->render(options);
            t.cpu = threadCpuSeconds() - cpu;
            t.wall = double(wall.nsecsElapsed()) / 1e9;
        });
        worker.join();
        best.wall = std::min(best.wall, t.wall);
        best.cpu = std::min(best.cpu, t.cpu);
    }
    return best;
}

// mutool as a child process of its own, so that its processor time can be told exactly.
Timing renderMutool(const QString& path, double dpi) {
    Timing best;
    const QByteArray file = path.toLocal8Bit();
    const QByteArray resolution = QByteArray::number(dpi);
    for (int run = 0; run < kRuns; ++run) {
        char* argv[] = {const_cast<char*>("mutool"), const_cast<char*>("draw"),
                        const_cast<char*>("-q"), const_cast<char*>("-r"),
                        const_cast<char*>(resolution.constData()), const_cast<char*>("-F"),
                        const_cast<char*>("pnm"), const_cast<char*>("-o"),
                        const_cast<char*>("/dev/null"), const_cast<char*>(file.constData()),
                        nullptr};
        QElapsedTimer wall;
        wall.start();
        // Its warnings about the files go nowhere, like the engine's own lines.
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        const int spawned = posix_spawnp(&pid, "mutool", &quiet, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&quiet);
        if (spawned != 0) return {-1, -1};
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return {-1, -1};
        best.wall = std::min(best.wall, double(wall.nsecsElapsed()) / 1e9);
        const double cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
        best.cpu = std::min(best.cpu, cpu);
    }
    return best;
}

void renderAll(const QStringList& only) {
    const double dpi = 144;
    std::fprintf(stderr, "| file | pages | ours ms/page wall / CPU | mutool ms/page wall / CPU | ratio wall | ratio CPU |\n"
                         "|---|---:|---:|---:|---:|---:|\n");
    for (const char* folder : {"born-digital", "scans", "damaged"}) {
        const QDir dir(corpus() + "/" + folder);
        for (const QString& name : dir.entryList({"*.pdf"}, QDir::Files)) {
            const QString path = dir.filePath(name);
            if (!only.isEmpty() && !only.contains(QString(folder) + "/" + name)) continue;
            int pages = 0;
            // The engine prints a line for every problem of damaged files: not timed.
            const Timing ours = renderOurs(readFile(path), dpi, &pages);
            const Timing theirs = renderMutool(path, dpi);
            if (ours.wall < 0 || theirs.wall < 0 || pages == 0) {
                std::fprintf(stderr, "| %s/%s | — | %s | %s | — | — |\n", folder, qPrintable(name),
                             ours.wall < 0 ? "cannot open" : "", theirs.wall < 0 ? "fails" : "");
                continue;
            }
            std::fprintf(stderr, "| %s/%s | %d | %.2f / %.2f | %.2f / %.2f | %.2f | %.2f |\n",
                         folder, qPrintable(name), pages, ours.wall * 1000 / pages,
                         ours.cpu * 1000 / pages, theirs.wall * 1000 / pages,
                         theirs.cpu * 1000 / pages, ours.wall / theirs.wall, ours.cpu / theirs.cpu);
            std::fflush(stderr);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    const QStringList args = bench::widgetArguments(argc, argv);
    TimedApplication app(argc, argv);
    const bool all = !args.contains("--render") && !args.contains("--view");
    const QByteArray book = readFile(corpus() + "/born-digital/freeculture.pdf");
    if (book.isEmpty()) {
        std::fprintf(stderr, "corpus not found: %s\n", qPrintable(corpus()));
        return 1;
    }
    // The engine's own lines (warnings of damaged files) go to standard output, the figures to
    // the standard error stream: run with >/dev/null to see the figures alone.
    if (all || args.contains("--view")) {
        if (!args.contains("--scroll-only")) firstPage(book);
        scroll(app, book);
        if (all) {
            QProcess child;
            child.setProcessChannelMode(QProcess::ForwardedChannels);
            child.start(QCoreApplication::applicationFilePath(), {"--view", "--dpr", "2", "--scroll-only"});
            child.waitForFinished(-1);
        }
    }
    if (all || args.contains("--render")) renderAll(args.filter(".pdf"));
    return 0;
}
