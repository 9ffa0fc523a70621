/*
 * Times page rendering at 144 dpi. The document is read and opened once outside the timed loop,
 * then each iteration renders the next page and wraps to page 0 after the last, so the result is
 * an average over the pages visited.
 */
#include "Platform/MuDocument.h"

#include <benchmark/benchmark.h>

#include <QFile>

#include <cstdlib>

// Renders the first page of a corpus PDF (QUILLO_BENCH_PDF, or the 352-page book) at 144 dpi.
static void BM_RenderPage144(benchmark::State& state) {
    const char* env = std::getenv("QUILLO_BENCH_PDF");
    QFile file(env ? env : "../shared/corpus/born-digital/freeculture.pdf");
    if (!file.open(QIODevice::ReadOnly)) {
        state.SkipWithError("corpus PDF not found");
        return;
    }
    auto doc = Platform::MuDocument::open(file.readAll());
    if (!doc) {
        state.SkipWithError("cannot open");
        return;
    }
    int page = 0;
    const int count = doc->pageCount();
    for (auto _ : state) {
        QImage image = doc->render(page, 144);
        benchmark::DoNotOptimize(image.constBits());
        page = (page + 1) % count;
    }
}
BENCHMARK(BM_RenderPage144)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
