// The document manager on a whole book: loading it, inserting it into a document, undoing that,
// a copy of its records and the document's data for saving. QUILLO_BENCH_PDF names another PDF.
#include "Platform/UndoManager.h"
#include "SmartPDF/SmartPDFDocument.h"
#include "SmartPDF/SmartPDFDocumentManager.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <iostream>
#include <memory>
#include <unistd.h>

namespace {

QByteArray corpusPdf() {
    const char* env = std::getenv("QUILLO_BENCH_PDF");
    QFile file(env ? env : "../shared/corpus/born-digital/freeculture.pdf");
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QByteArray& bookData() {
    static const QByteArray data = corpusPdf();
    return data;
}

// A freshly parsed book and an empty manager with an undo manager; release() tears them down
// while the timing is paused.
struct Fixture {
    std::shared_ptr<SmartPDFDocument> book = SmartPDFDocument::initWithData(bookData());
    std::unique_ptr<Platform::UndoManager> undo = std::make_unique<Platform::UndoManager>();
    std::unique_ptr<SmartPDFDocumentManager> manager = std::make_unique<SmartPDFDocumentManager>();
    Fixture() { manager->setUndoManager(undo.get()); }
    void release() {
        manager.reset();
        undo.reset();
        book.reset();
    }
};

// Each run inserts freshly parsed pages, so that no page brings its text already read.
void BM_InsertDocument(benchmark::State& state) {
    if (bookData().isEmpty()) return state.SkipWithError("corpus PDF not found");
    for (auto _ : state) {
        state.PauseTiming();
        Fixture f;
        state.ResumeTiming();
        f.manager->insertDocument(f.book);
        state.PauseTiming();
        f.release();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InsertDocument)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_UndoInsertDocument(benchmark::State& state) {
    if (bookData().isEmpty()) return state.SkipWithError("corpus PDF not found");
    for (auto _ : state) {
        state.PauseTiming();
        Fixture f;
        f.manager->insertDocument(f.book);
        state.ResumeTiming();
        f.undo->undo();
        state.PauseTiming();
        if (f.manager->pdfDoc()->pageCount() != 0) state.SkipWithError("undo left pages");
        f.release();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UndoInsertDocument)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_DocumentData(benchmark::State& state) {
    if (bookData().isEmpty()) return state.SkipWithError("corpus PDF not found");
    SmartPDFDocumentManager manager;
    if (!manager.load(bookData())) return state.SkipWithError("cannot parse");
    for (auto _ : state) {
        auto data = manager.documentData();
        benchmark::DoNotOptimize(data);
    }
}
BENCHMARK(BM_DocumentData)->Unit(benchmark::kMillisecond)->Iterations(5);

// The time the main thread waits for load() of the book; the pages' text is read after it.
void BM_Load(benchmark::State& state) {
    if (bookData().isEmpty()) return state.SkipWithError("corpus PDF not found");
    for (auto _ : state) {
        state.PauseTiming();
        auto manager = std::make_unique<SmartPDFDocumentManager>();
        state.ResumeTiming();
        if (!manager->load(bookData())) state.SkipWithError("cannot parse");
        state.PauseTiming();
        manager.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond)->Iterations(5);

// A copy of the records of the book, each page with 300 recognised words, as the window takes
// it whenever it lists the pages.
void BM_PagesMeta(benchmark::State& state) {
    if (bookData().isEmpty()) return state.SkipWithError("corpus PDF not found");
    auto book = SmartPDFDocument::initWithData(bookData());
    SmartPDFDocumentManager manager;
    SmartFoundPage words(SmartFoundSize(QSizeF(612, 792)));
    words.items = std::vector<SmartFoundItem>();
    for (int w = 0; w < 300; ++w)
        words.items->push_back(SmartFoundItem(QStringLiteral("word%1").arg(w),
                                              SmartFoundBox(w % 20 * 30, w / 20 * 50, 28, 12)));
    for (int i = 0; i < book->pageCount(); ++i) {
        SmartPDFPageMeta record;
        record.originalPage = book->page(i);
        record.foundPage = words;
        manager.insert(book->page(i), -1, record);
    }
    for (auto _ : state) {
        auto records = manager.pagesMeta();
        benchmark::DoNotOptimize(records);
    }
    state.counters["pages"] = double(manager.pagesMeta().size());
}
BENCHMARK(BM_PagesMeta)->Unit(benchmark::kMicrosecond);

}  // namespace

// The manager's main steps need an application object. The engine writes a line per page
// change to standard output: those go to /dev/null, the results to standard error.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::fflush(stdout);
    const int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) ::dup2(null, STDOUT_FILENO);
    benchmark::ConsoleReporter reporter;
    reporter.SetOutputStream(&std::cerr);
    reporter.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
