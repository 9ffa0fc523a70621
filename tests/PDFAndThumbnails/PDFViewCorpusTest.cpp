/*
 * Runs real PDF files through one PDFView, with documents opened by SmartPDFDocument. For each
 * file and mode it sets the view up, waits for rendering, then checks the pages in the viewport
 * against the image cache and the damage marks.
 */
#include "PDFAndThumbnails/PDFView/PDFView.h"
#include "SmartPDF/SmartPDFDocument.h"
#include "ViewFixtures.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

QString corpusDir() {
    // qgetenv gives an empty array for an unset variable too, so both unset and empty fall back to
    // the compiled-in path.
    const QByteArray env = qgetenv("QUILLO_CORPUS_DIR");
    return env.isEmpty() ? QString(QUILLO_CORPUS_DIR) : QString::fromLocal8Bit(env);
}

}  // namespace

// Every corpus file in every display mode: each page on show ends up drawn, or marked damaged,
// and the view stays usable. The screens are saved under screenshots/pdfview/ of the build's
// test folder for people to look at.
TEST(PDFViewCorpus, EveryFileShowsInEveryDisplayMode) {
    const QDir dir(corpusDir());
    if (!dir.exists()) GTEST_SKIP() << "corpus not present";
    const QString shots = QDir::current().filePath("screenshots/pdfview");
    QDir().mkpath(shots);
    // Shared by all files and modes, so each document also replaces the one before it.
    PDFView view;
    view.resize(700, 600);
    view.show();
    int files = 0;
    for (const char* folder : {"born-digital", "scans", "damaged"}) {
        const QDir sub(dir.filePath(folder));
        for (const QString& name : sub.entryList({"*.pdf"}, QDir::Files)) {
            QFile file(sub.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            auto document = SmartPDFDocument::initWithData(file.readAll());
            if (!document) continue;  // not a PDF one can open
            ++files;
            for (int mode : {PDFView::SinglePage, PDFView::SinglePageContinuous, PDFView::TwoUp,
                             PDFView::TwoUpContinuous}) {
                const std::string what = name.toStdString() + " mode " + std::to_string(mode);
                view.setDisplayMode(mode);
                view.setAutoScales(true);
                view.setDocument(document);
                // Integer division picks the middle: 5 pages give index 2, a single page index 0.
                view.goToPage(document->pageCount() / 2);
                ASSERT_TRUE(fixtures::waitForRendering(view, 120000)) << what;
                int shown = 0;
                for (int i = 0; i < view.pageCount(); ++i) {
                    const QRect rect = view.pageRect(i);
                    // The rectangle is null for pages the mode leaves out, such as all but the
                    // current one in SinglePage; pages scrolled out of sight need no rendering.
                    if (rect.isNull() || !rect.intersects(view.viewport()->rect())) continue;
                    ++shown;
                    EXPECT_TRUE(view.cache().find(view.page(i).get()) || view.isPageDamaged(i))
                        << what << " page " << i;
                }
                // Without this, a view showing no page at all would pass the loop above.
                EXPECT_GT(shown, 0) << what;
                view.viewport()->grab().save(
                    QDir(shots).filePath(QString("%1-%2-mode%3.png")
                                             .arg(folder, QFileInfo(name).baseName())
                                             .arg(mode)));
            }
        }
    }
    // Counts only files that opened, so an existing but empty corpus fails instead of being
    // skipped.
    EXPECT_GT(files, 20);
}
