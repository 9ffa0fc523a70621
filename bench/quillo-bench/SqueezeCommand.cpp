// quillo-bench squeeze --mode ID --jobs N IN.pdf OUT.pdf
//
// Loads IN with a document manager, rebuilds every page with the mode on N worker threads the
// way the window's compression command does (copy the record, set its mode, store it), and
// writes the document's data to OUT. The last line is
// "pages=<n> in_bytes=<n> out_bytes=<n> seconds=<s>".
#include "BenchCommand.h"

#include "Platform/MainQueue.h"
#include "Platform/OperationQueue.h"
#include "SmartPDF/SmartPDFDocumentManager.h"
#include "SmartPDF/SmartPDFSqueezeModes.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <atomic>
#include <cstdio>
#include <thread>

namespace {

int run(std::vector<std::string> args) {
    const QString modeId = QString::fromStdString(bench::takeOption(args, "--mode", "medium"));
    const int jobs = std::stoi(bench::takeOption(args, "--jobs", "8"));
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: quillo-bench squeeze --mode ID --jobs N IN.pdf OUT.pdf\n");
        return 2;
    }
    const QString in = QString::fromStdString(args[0]);
    const QString out = QString::fromStdString(args[1]);

    SmartPDFSqueezeModePtr mode;  // "original": built without compression
    if (modeId != QLatin1String("original")) {
        mode = squeezeMode(modeId);
        if (!mode) {
            std::fprintf(stderr, "no compression mode %s\n", qPrintable(modeId));
            return 2;
        }
    }

    QElapsedTimer timer;
    timer.start();
    SmartPDFDocumentManager manager;
    if (!manager.load(QUrl::fromLocalFile(in))) {
        std::fprintf(stderr, "cannot load %s\n", qPrintable(in));
        return 1;
    }
    const std::vector<SmartPDFPageMeta> records = manager.pagesMeta();

    Platform::OperationQueue queue(QStringLiteral("squeeze"));
    queue.setMaxConcurrentOperationCount(jobs);
    std::atomic<int> stored{0};
    for (const SmartPDFPageMeta& record : records) {
        const QString id = record.id();
        queue.addOperation([&manager, &stored, id, mode] {
            if (manager.store(id, [&](SmartPDFPageMeta& meta) { meta.squeeze = mode; })) ++stored;
        });
    }
    // The stores' main steps need the event loop of this thread.
    QEventLoop loop;
    std::thread waiter([&] {
        queue.waitUntilAllOperationsAreFinished();
        Platform::MainQueue::async([&loop] { loop.quit(); });
    });
    loop.exec();
    waiter.join();

    const std::optional<QByteArray> data = manager.documentData();
    if (!data) {
        std::fprintf(stderr, "no document data\n");
        return 1;
    }
    QFile file(out);
    if (!file.open(QIODevice::WriteOnly) || file.write(*data) != data->size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
        return 1;
    }
    file.close();
    const double seconds = double(timer.nsecsElapsed()) / 1e9;

    std::fflush(stdout);
    std::printf("pages=%zu in_bytes=%lld out_bytes=%lld seconds=%.3f\n", records.size(),
                static_cast<long long>(QFileInfo(in).size()), static_cast<long long>(data->size()),
                seconds);
    if (stored.load() != int(records.size()))
        std::fprintf(stderr, "%d of %zu pages stored\n", stored.load(), records.size());
    return 0;
}

const bench::BenchCommand command("squeeze", "--mode ID --jobs N IN.pdf OUT.pdf", run);

}  // namespace
