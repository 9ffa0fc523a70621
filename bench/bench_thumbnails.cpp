// The thumbnail sidebar on a long book (not a Google Benchmark program: each figure is one run
// of a whole scenario).
//
//   build/bench/bench_thumbnails             # both
//   build/bench/bench_thumbnails --dpr 2     # at 2x device-pixel ratio
//
// 1. Opening: freeculture.pdf (352 pages) loaded into a document manager, then the PDF view
//    controller shown with its sidebar; the time from the show to the thumbnails of every row
//    in sight painted (no placeholder left among them); median of 5, each with a freshly
//    parsed document.
// 2. Scrolling the sidebar from the top to the bottom, 176 pixels (one row) every 16 ms: the
//    longest event the main thread handled (target under 16 ms), the 99th percentile, how many
//    thumbnails were drawn, and the renderings' cache peak against its cap.
// Figures go to the standard error stream. Corpus folder: QUILLO_CORPUS_DIR, or
// ../shared/corpus from the source tree.

#include "MainController/PDFViewController.h"
#include "PDFAndThumbnails/Rendering/PageImageCache.h"
#include "PDFAndThumbnails/Rendering/PageThumbnails.h"
#include "PDFAndThumbnails/Thumbnails/SmartThumbnailList.h"
#include "PDFAndThumbnails/Thumbnails/SmartThumbnailTableView.h"
#include "Platform/StringTable.h"
#include "SmartPDF/SmartPDFDocumentManager.h"
#include "ScrollTiming.h"
#include "TimedApplication.h"
#include "WidgetBench.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using bench::corpus;
using bench::TimedApplication;

bool rowsInSightDrawn(SmartThumbnailList& list) {
    const SmartThumbnailTableView* table = list.tableView();
    if (table->firstShownRow() < 0) return false;
    for (int row = table->firstShownRow(); row <= std::min(table->lastShownRow(), list.footerRow() - 1); ++row)
        if (list.objectValue(row).isPlaceholder()) return false;
    return true;
}

void opening(const QString& path) {
    std::vector<double> times;
    double loading = 0;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer load;
        load.start();
        auto manager = std::make_shared<SmartPDFDocumentManager>(QUrl::fromLocalFile(path));
        loading += double(load.nsecsElapsed()) / 1e6;
        PDFViewController controller(manager);
        controller.resize(1000, 900);
        QElapsedTimer t;
        t.start();
        controller.show();
        SmartThumbnailList& list = *controller.pdfTumbnailController();
        while (!rowsInSightDrawn(list)) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        list.tableView()->viewport()->repaint();
        times.push_back(double(t.nsecsElapsed()) / 1e6);
        controller.waitUntilAllTasksAreFinished();
    }
    std::sort(times.begin(), times.end());
    std::fprintf(stderr, "loading the book: %.0f ms on average\n", loading / 5);
    std::fprintf(stderr, "thumbnails in sight painted after the show: median %.1f ms (min %.1f, max %.1f) of %zu runs\n",
                times[times.size() / 2], times.front(), times.back(), times.size());
}

void scroll(TimedApplication& app, const QString& path) {
    auto manager = std::make_shared<SmartPDFDocumentManager>(QUrl::fromLocalFile(path));
    PDFViewController controller(manager);
    controller.resize(1000, 900);
    controller.show();
    SmartThumbnailList& list = *controller.pdfTumbnailController();
    while (!rowsInSightDrawn(list) || list.thumbnails().renderer().pendingCount() > 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    PageImageCache::resetPeakBytes();
    const int drawnBefore = list.thumbnails().renderer().renderedCount();
    const double seconds =
        bench::scrollToTheEnd(list.tableView()->verticalScrollBar(), 176, app.timing);
    std::vector<double> ms = app.eventMs;
    const double p99 = bench::percentile99(ms);
    std::fprintf(stderr,
                 "sidebar scroll at %.0fx: %zu events in %.1f s, longest %.2f ms (event type %d), "
                 "99th percentile %.2f ms, longest in processor time %.2f ms; %d thumbnails drawn "
                 "while scrolling; cache peak %.1f MB of %.0f MB\n",
                 list.devicePixelRatioF(), ms.size(), seconds, app.longestMs,
                 app.longestType, p99, app.longestCpuMs, list.thumbnails().renderer().renderedCount() - drawnBefore,
                 double(PageImageCache::peakBytes()) / 1048576, double(PageImageCache::capBytes()) / 1048576);
    controller.waitUntilAllTasksAreFinished();
}

}  // namespace

int main(int argc, char** argv) {
    const QStringList args = bench::widgetArguments(argc, argv);
    // Settings go to a folder of this run, never the user's own.
    QTemporaryDir configHome;
    if (configHome.isValid()) qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    TimedApplication app(argc, argv);
    Platform::StringTable::main().load(Platform::StringTable::baseLanguage);
    const QString book = corpus() + "/born-digital/freeculture.pdf";
    if (!QFile::exists(book)) {
        std::fprintf(stderr, "corpus not found: %s\n", qPrintable(corpus()));
        return 1;
    }
    // The engine's own lines go to standard output, the figures to the standard error stream:
    // run with >/dev/null to see the figures alone.
    if (!args.contains("--scroll-only")) opening(book);
    scroll(app, book);
    return 0;
}
