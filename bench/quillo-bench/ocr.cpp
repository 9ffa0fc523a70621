// quillo-bench ocr: text recognition of image files on N threads, as the document window's
// task queue runs it (the workers keep their engines for later pages, and lend their cores to
// the images in recognition while they have none). --dpi reads images of a known resolution at
// D dpi instead of the engine's best; 0 reads every image at its own.

#include "BenchCommand.h"

#include "Kit/VyrLog.h"
#include "Kit/OCR/VyrOCR.h"
#include "Kit/OCR/VyrOCRWorkers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QString>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

void writeWords(const QString& dir, const QString& image, const VyrOCRResult& result) {
    QFile file(dir + QLatin1Char('/') + QFileInfo(image).fileName() + QStringLiteral(".txt"));
    if (!file.open(QIODevice::WriteOnly)) return;
    for (const VyrOCRWord& word : result.words) file.write(word.text.toUtf8() + '\n');
}

int runOcr(const std::vector<std::string>& arguments) {
    std::vector<std::string> args = arguments;
    const int jobs = std::max(1, std::atoi(bench::takeOption(args, "--jobs", "1").c_str()));
    const QString languages = QString::fromStdString(bench::takeOption(args, "--languages", "eng"));
    // --text DIR writes the words of each image to DIR/<name>.txt, to compare with tesseract's.
    const QString textDir = QString::fromStdString(bench::takeOption(args, "--text", ""));
    // --preload decodes every image before the clock starts: recognition alone is timed.
    const auto preloadFlag = std::find(args.begin(), args.end(), std::string("--preload"));
    const bool preload = preloadFlag != args.end();
    if (preload) args.erase(preloadFlag);
    const std::string dpiOption = bench::takeOption(args, "--dpi", "");
    if (args.empty()) {
        std::fprintf(stderr, "usage: quillo-bench ocr [--jobs N] [--languages eng+deu] [--dpi D] [--text DIR] [--preload] IMAGE...\n");
        return 2;
    }
    // The bench must not start a new run of the application's own log.
    VyrLog::sharedObject().setLogDirectory(QDir::tempPath() + QStringLiteral("/quillo-bench-log"));

    std::vector<QImage> images;
    if (preload)
        for (const std::string& path : args) images.emplace_back(QString::fromStdString(path));

    const VyrOCRWorkers workers(jobs);
    std::atomic<size_t> next{0};
    std::atomic<long> pages{0}, words{0}, failures{0};
    const auto start = std::chrono::steady_clock::now();
    auto work = [&] {
        for (size_t i = next++; i < args.size(); i = next++) {
            // Decoding the file counts, as it does for the tesseract command.
            const QImage image = preload ? images[i] : QImage(QString::fromStdString(args[i]));
            VyrOCR ocr;
            ocr.setLanguages(languages);
            if (!dpiOption.empty()) ocr.setReadingResolution(std::atof(dpiOption.c_str()));
            const auto result = ocr.performWithImage(image, nullptr);
            if (!result) {
                std::fprintf(stderr, "ocr: no result for %s\n", args[i].c_str());
                ++failures;
                continue;
            }
            ++pages;
            words += long(result->words.size());
            if (!textDir.isEmpty()) writeWords(textDir, QString::fromStdString(args[i]), *result);
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < jobs; ++t) threads.emplace_back(work);
    for (auto& thread : threads) thread.join();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("pages=%ld words=%ld seconds=%.3f\n", pages.load(), words.load(), seconds);
    return failures > 0 ? 1 : 0;
}

const bench::BenchCommand command("ocr", "[--jobs N] [--languages CODES] [--dpi D] [--text DIR] [--preload] IMAGE...", runOcr);

}  // namespace
