// quillo-bench ocr-pdf: text recognition of every page of a PDF on N worker threads, as the
// document window's "Text Recognition" tasks run it, then the document saved.
//
//   quillo-bench ocr-pdf [--jobs N] [--languages CODES] [--dpi D] [--boxes FILE] IN.pdf OUT.pdf
//
// The N workers are held as a window's queue holds its own: they keep their engines, and lend
// their cores to the pages in recognition while they have none. --dpi reads the pages at D dpi
// instead of the engine's best.
//
// --boxes writes, per page, the word boxes the recognition reported, mapped to the page as it
// is shown (points, origin top left), for comparison with what a text extractor finds in OUT.

#include "BenchCommand.h"

#include "Kit/OCR/PageRecognition.h"
#include "Kit/OCR/VyrOCRWorkers.h"
#include "Kit/VyrLog.h"
#include "SmartPDF/SmartPDFDocument.h"
#include "SmartPDF/SmartPDFDocumentManager.h"
#include "SmartPDF/SmartPDFPage.h"
#include "SmartPDF/SmartPDFPageMeta.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

// The page's media box as shown: width and height swapped by a quarter turn.
QSizeF shownSize(const SmartPDFPage& page) {
    const QSizeF media = page.boundsForBox(Platform::PDFDisplayBox::MediaBox).size();
    return page.rotation() % 180 ? media.transposed() : media;
}

bool writeBoxes(const QString& path, SmartPDFDocumentManager& manager) {
    QJsonArray pages;
    const std::vector<SmartPDFPageMeta> metas = manager.pagesMeta();
    for (size_t i = 0; i < metas.size(); ++i) {
        const auto page = manager.page(qint64(i));
        const Platform::SharedValue<SmartFoundPage>& found = metas[i].foundPage;
        if (!page || !found || !found->size || !found->size->w || !found->size->h || !found->items)
            continue;
        // The recognised image shows the page as it was shown when it was rendered.
        const QSizeF shown = shownSize(*page);
        const double sx = shown.width() / *found->size->w;
        const double sy = shown.height() / *found->size->h;
        QJsonArray words;
        for (const SmartFoundItem& item : *found->items) {
            if (!item.text || !item.box) continue;
            const std::optional<QRectF> box = item.box->rect();
            if (!box) continue;
            words.append(QJsonObject{
                {"text", *item.text},
                {"box", QJsonArray{box->left() * sx, box->top() * sy, box->right() * sx,
                                   box->bottom() * sy}}});
        }
        pages.append(QJsonObject{{"index", int(i)},
                                 {"rotation", page->rotation()},
                                 {"width", shown.width()},
                                 {"height", shown.height()},
                                 {"words", words}});
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    return file.write(QJsonDocument(QJsonObject{{"pages", pages}}).toJson()) >= 0;
}

int runOcrPdf(const std::vector<std::string>& arguments) {
    std::vector<std::string> args = arguments;
    const int jobs = std::max(1, std::atoi(bench::takeOption(args, "--jobs", "1").c_str()));
    const QString languages = QString::fromStdString(bench::takeOption(args, "--languages", "eng"));
    const QString boxes = QString::fromStdString(bench::takeOption(args, "--boxes", ""));
    const double dpi = std::atof(bench::takeOption(args, "--dpi", "0").c_str());
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: quillo-bench ocr-pdf [--jobs N] [--languages CODES] [--dpi D] [--boxes FILE] IN.pdf OUT.pdf\n");
        return 2;
    }
    // The bench must not start a new run of the application's own log.
    VyrLog::sharedObject().setLogDirectory(QDir::tempPath() + QStringLiteral("/quillo-bench-log"));

    const auto start = std::chrono::steady_clock::now();
    const VyrOCRWorkers workers(jobs);
    SmartPDFDocumentManager manager;
    if (!manager.load(QUrl::fromLocalFile(QString::fromStdString(args[0])))) {
        std::fprintf(stderr, "ocr-pdf: cannot load %s\n", args[0].c_str());
        return 1;
    }
    std::vector<QString> ids;
    for (const SmartPDFPageMeta& meta : manager.pagesMeta()) ids.push_back(meta.id());

    std::atomic<size_t> next{0};
    std::atomic<int> running{jobs};
    std::atomic<long> failures{0};
    auto work = [&] {
        for (size_t i = next++; i < ids.size(); i = next++) {
            PageRecognition recognition(manager);
            recognition.setLanguages(languages);
            if (dpi > 0) recognition.setReadingResolution(dpi);
            if (recognition.performOCR(ids[i], nullptr) != PageRecognition::Outcome::Stored) {
                std::fprintf(stderr, "ocr-pdf: page %zu not recognised\n", i + 1);
                ++failures;
            }
        }
        --running;
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < jobs; ++t) threads.emplace_back(work);
    // The workers store their pages through main steps: the main thread serves them meanwhile.
    while (running > 0) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    for (auto& thread : threads) thread.join();

    const std::optional<QByteArray> data = manager.documentData();
    QFile out(QString::fromStdString(args[1]));
    if (!data || !out.open(QIODevice::WriteOnly) || out.write(*data) != data->size()) {
        std::fprintf(stderr, "ocr-pdf: cannot write %s\n", args[1].c_str());
        return 1;
    }
    out.close();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    long words = 0;
    for (const SmartPDFPageMeta& meta : manager.pagesMeta())
        if (meta.foundPage && meta.foundPage->items) words += long(meta.foundPage->items->size());
    if (!boxes.isEmpty() && !writeBoxes(boxes, manager))
        std::fprintf(stderr, "ocr-pdf: cannot write %s\n", qPrintable(boxes));
    std::fflush(stdout);
    std::printf("pages=%zu words=%ld seconds=%.3f\n", ids.size(), words, seconds);
    return failures > 0 ? 1 : 0;
}

const bench::BenchCommand command("ocr-pdf", "[--jobs N] [--languages CODES] [--dpi D] [--boxes FILE] IN.pdf OUT.pdf", runOcrPdf);

}  // namespace
