// Rendering and writing whole corpus PDFs through the PDF layer.
//
//   BM_Rasterize/<file>/<threads>: every page at 144 dpi, pages shared out to the threads;
//     one pass, so that no page is drawn from what MuPDF kept of an earlier pass.
//   BM_MutoolDraw/<file>: `mutool draw -r 144 -A 0` of the same pages, in the same run
//     (rasterize draws without antialiasing, so mutool is asked for the same).
//   BM_Serialize: dataRepresentation of the 352-page book.
// Corpus folder: QUILLO_CORPUS_DIR, or ../shared/corpus from the source tree.

#include "SmartPDF/SmartPDFDocument.h"
#include "SmartPDF/SmartPDFPage.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QDir>
#include <QFile>

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

namespace {

// "scans" is every page of the scanned corpus files in one document, written by the PDF layer
// (scanned files have one to eight pages each). Left out: the two giant-image files, and
// multipage.pdf, which repeats other scans and has one page that alone takes 1.5 s, more
// than a sixth of the whole.
const char* kFiles[] = {"scans", "born-digital/TAMReview.pdf", "born-digital/freeculture.pdf"};

std::string corpusPath(const char* file) {
    const char* env = std::getenv("QUILLO_CORPUS_DIR");
    return std::string(env ? env : QUILLO_SOURCE_DIR "/../shared/corpus") + "/" + file;
}

std::shared_ptr<SmartPDFDocument> openFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return nullptr;
    return SmartPDFDocument::initWithData(f.readAll());
}

std::shared_ptr<SmartPDFDocument> openCorpus(const char* file) {
    if (std::string(file) != "scans") return openFile(QString::fromStdString(corpusPath(file)));
    const QDir dir(QString::fromStdString(corpusPath("scans")));
    SmartPDFDocument all;
    for (const QString& name : dir.entryList({"*.pdf"}, QDir::Files)) {
        if (name == "enormous.pdf" || name == "hugemono.pdf" || name == "multipage.pdf") continue;
        if (auto doc = openFile(dir.filePath(name)))
            for (const auto& page : doc->smartPages()) all.insertPage(page, all.pageCount());
    }
    if (all.pageCount() == 0) return nullptr;
    return SmartPDFDocument::initWithData(all.dataRepresentation());
}

void BM_Rasterize(benchmark::State& state) {
    const char* file = kFiles[state.range(0)];
    const int threads = int(state.range(1));
    auto doc = openCorpus(file);
    if (!doc) {
        state.SkipWithError("corpus PDF not found");
        return;
    }
    const std::vector<std::shared_ptr<SmartPDFPage>> pages = doc->smartPages();
    // The first pass opens the renderer and warms MuPDF's caches outside the timing.
    (void)pages.front()->rasterize(144);
    std::atomic<long> threadCpuMs{0};
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state) {
        std::atomic<size_t> next{0};
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t)
            workers.emplace_back([&] {
                for (size_t i; (i = next.fetch_add(1)) < pages.size();) {
                    auto image = pages[i]->rasterize(144);
                    benchmark::DoNotOptimize(image.ok());
                }
                timespec cpu{};
                clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
                threadCpuMs += long(cpu.tv_sec * 1000 + cpu.tv_nsec / 1000000);
            });
        for (auto& w : workers) w.join();
    }
    // CPU time of all workers together: when it stays what one thread needs, the threads do
    // not wait on each other, and the wall time falls with every free core.
    state.counters["thread_cpu_ms"] = double(threadCpuMs.load()) / double(state.iterations());
    state.SetLabel(file);
    state.counters["pages"] = double(pages.size());
    state.counters["ms_per_page"] =
        double(timer.elapsed()) / double(state.iterations()) / double(pages.size());
}
BENCHMARK(BM_Rasterize)
    ->ArgsProduct({{0, 1, 2}, {1, 8}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

void BM_MutoolDraw(benchmark::State& state) {
    const char* file = kFiles[state.range(0)];
    auto doc = openCorpus(file);
    if (!doc) {
        state.SkipWithError("corpus PDF not found");
        return;
    }
    // mutool draws the same bytes the rasterising benchmark drew.
    const std::string path = "/tmp/quillo-bench-pdf-" + std::to_string(state.range(0)) + ".pdf";
    {
        QFile out(QString::fromStdString(path));
        if (!out.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot write a temporary file");
            return;
        }
        out.write(doc->dataRepresentation());
    }
    const double pages = doc ? doc->pageCount() : 1;
    const std::string command =
        "mutool draw -q -r 144 -A 0 -c rgb -F pnm -o /dev/null '" + path + "' 2>/dev/null";
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("mutool draw failed");
            return;
        }
    }
    state.SetLabel(file);
    state.counters["ms_per_page"] = double(timer.elapsed()) / double(state.iterations()) / pages;
}
BENCHMARK(BM_MutoolDraw)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_Serialize(benchmark::State& state) {
    auto doc = openCorpus("born-digital/freeculture.pdf");
    if (!doc) {
        state.SkipWithError("corpus PDF not found");
        return;
    }
    size_t bytes = 0;
    for (auto _ : state) {
        const QByteArray data = doc->dataRepresentation();
        bytes = size_t(data.size());
        benchmark::DoNotOptimize(data.constData());
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_Serialize)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
