// Rendering and writing whole corpus PDFs through the PDF layer.
//
//   BM_Rasterize/<file>/<threads>: every page at 144 dpi, pages shared out to the threads.
//   BM_MutoolDraw/<file>: `mutool draw -r 144` of the same pages, in the same run.
//   BM_Serialize: dataRepresentation of the 352-page book.
// Corpus folder: QUILLO_CORPUS_DIR, or ../shared/corpus from the source tree.

#include "SmartPDF/SmartPDFDocument.h"
#include "SmartPDF/SmartPDFPage.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

const char* kFiles[] = {"scans/issue12963.pdf", "born-digital/TAMReview.pdf",
                        "born-digital/freeculture.pdf"};

std::string corpusPath(const char* file) {
    const char* env = std::getenv("QUILLO_CORPUS_DIR");
    return std::string(env ? env : QUILLO_SOURCE_DIR "/../shared/corpus") + "/" + file;
}

std::shared_ptr<SmartPDFDocument> openCorpus(const char* file) {
    QFile f(QString::fromStdString(corpusPath(file)));
    if (!f.open(QIODevice::ReadOnly)) return nullptr;
    return SmartPDFDocument::initWithData(f.readAll());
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
    pages.front()->render(144);
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state) {
        std::atomic<size_t> next{0};
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t)
            workers.emplace_back([&] {
                for (size_t i; (i = next.fetch_add(1)) < pages.size();) {
                    QImage image = pages[i]->render(144);
                    benchmark::DoNotOptimize(image.constBits());
                }
            });
        for (auto& w : workers) w.join();
    }
    state.SetLabel(file);
    state.counters["pages"] = double(pages.size());
    state.counters["ms_per_page"] =
        double(timer.elapsed()) / double(state.iterations()) / double(pages.size());
}
BENCHMARK(BM_Rasterize)
    ->ArgsProduct({{0, 1, 2}, {1, 8}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);

void BM_MutoolDraw(benchmark::State& state) {
    const char* file = kFiles[state.range(0)];
    const std::string path = corpusPath(file);
    if (!QFile::exists(QString::fromStdString(path))) {
        state.SkipWithError("corpus PDF not found");
        return;
    }
    auto doc = openCorpus(file);
    const double pages = doc ? doc->pageCount() : 1;
    const std::string command =
        "mutool draw -q -r 144 -c rgb -F pnm -o /dev/null '" + path + "' 2>/dev/null";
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
BENCHMARK(BM_MutoolDraw)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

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
