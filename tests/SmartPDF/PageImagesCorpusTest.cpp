// Every PDF of the shared corpus through the image walk: no crash, and a count of what was
// found. Skipped when the corpus is absent.
#include "SmartPDF/PageImages.h"

#include <qpdf/QPDF.hh>

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

using namespace SmartPDF;

namespace {

// 16777216 pixels. The comparison is strict, so a bitmap of exactly 4096 x 4096 is still
// converted.
constexpr qint64 kMaxShownPixels = 16 << 20;
constexpr int kThreads = 4;

QString corpusDir() {
    // The environment variable takes precedence over the directory compiled in, so another corpus
    // can be used without a rebuild.
    const QByteArray env = qgetenv("QUILLO_CORPUS_DIR");
    return env.isEmpty() ? QString(QUILLO_CORPUS_DIR) : QString::fromLocal8Bit(env);
}

// The initialisers let {false} describe an unreadable file with all counts at zero.
struct FileCount {
    bool readable = true;
    int pages = 0, pageErrors = 0, bitmaps = 0, shown = 0, encoded = 0;
};

// One document on its own QPDF, so that files can be walked on several threads.
FileCount walk(const QString& path) {
    FileCount count;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {false};
    // QPDF reads from this buffer without copying it. It is declared before pdf, so it is
    // destroyed after it.
    const QByteArray bytes = file.readAll();
    QPDF pdf;
    std::vector<QPDFObjectHandle> pages;
    try {
        pdf.setSuppressWarnings(true);
        pdf.processMemoryFile(path.toStdString().c_str(), bytes.constData(), size_t(bytes.size()));
        pages = pdf.getAllPages();
    } catch (const std::exception&) {
        // A file that QPDF cannot parse counts as unreadable and does not fail the test.
        return {false};
    }
    for (QPDFObjectHandle& page : pages) {
        ++count.pages;
        auto error = forEachImage(page, [&](const ExtractedImage& image, const QString&) {
            if (image.kind() == ExtractedImage::Kind::data) {
                ++count.encoded;
                EXPECT_FALSE(image.data().isEmpty());
                return;
            }
            ++count.bitmaps;
            const RawBitmap& b = image.bitmap();
            // The data must cover every row, or the conversion to an image would read past its
            // end.
            EXPECT_GE(b.data().size(), b.bytesPerRow() * b.height());
            // Very large bitmaps are decoded but not converted, to keep the run short.
            if (qint64(b.width()) * b.height() > kMaxShownPixels) return;
            const QImage shown = b.toImage();
            EXPECT_FALSE(shown.isNull()) << path.toStdString();
            EXPECT_EQ(shown.size(), QSize(b.width(), b.height()));
            ++count.shown;
        });
        // An error is counted per page, and the walk goes on with the next page.
        if (error) ++count.pageErrors;
    }
    return count;
}

}  // namespace

TEST(PageImagesCorpus, EveryPdfWalksWithoutCrashing) {
    const QString dir = corpusDir();
    // A missing corpus skips the test, whereas an existing directory without PDFs fails at the
    // end.
    if (!QDir(dir).exists()) GTEST_SKIP() << "no corpus at " << dir.toStdString();
    QStringList paths;
    QDirIterator it(dir, {"*.pdf"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) paths << it.next();
    // Directory order can differ between systems; sorting keeps the report comparable between
    // runs.
    paths.sort();

    // One slot per file, allocated before the threads start. Each thread writes only the slots it
    // has drawn, so no lock is needed.
    std::vector<FileCount> counts(size_t(paths.size()));
    std::atomic<int> next{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            // The atomic increment hands out each index once: a thread that draws 7 walks file 7
            // and then draws again, until the index reaches the number of files. Slow files
            // therefore do not hold up the other threads.
            for (int i = next++; i < paths.size(); i = next++) counts[size_t(i)] = walk(paths[i]);
        });
    // The counts may be read only after all threads have finished.
    for (auto& thread : threads) thread.join();

    FileCount total;
    int unreadable = 0;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const FileCount& c = counts[size_t(i)];
        std::printf("corpus: %s: %s%d pages, %d bitmaps, %d encoded\n",
                    QDir(dir).relativeFilePath(paths[i]).toUtf8().constData(),
                    c.readable ? "" : "unreadable, ", c.pages, c.bitmaps, c.encoded);
        unreadable += c.readable ? 0 : 1;
        total.pages += c.pages;
        total.pageErrors += c.pageErrors;
        total.bitmaps += c.bitmaps;
        total.shown += c.shown;
        total.encoded += c.encoded;
    }
    std::printf("corpus: %lld files (%d unreadable), %d pages (%d page errors), %d bitmaps "
                "(%d converted), %d encoded images\n",
                qint64(paths.size()), unreadable, total.pages, total.pageErrors, total.bitmaps,
                total.shown, total.encoded);
    // Guards against a run that passes because it found nothing to walk or decoded no bitmap.
    EXPECT_GT(paths.size(), 0);
    EXPECT_GT(total.bitmaps, 0);
}
