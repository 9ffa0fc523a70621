/*
 * Checks that images handed to the delegate as files, clipboard data or scans end up as pages of
 * the right documents. The delegate's calls are forwarded to the windows here, so the tests wait
 * for real page counts instead of reading only what was noted. The images are encoded in memory
 * and written to the test's folder only where a file is needed.
 */
#include "App/AppDelegateFixture.h"
#include "SmartPDF/SmartPDFDocument.h"
#include "SmartPDF/SmartPDFDocumentManager.h"
#include "support/ImageFiles.h"

#include <QMimeData>

#include <gtest/gtest.h>

using fixtures::AppDelegateFixture;

namespace {

// A null document, such as a QPointer already cleared, gives -1, so a wait for 0 or more pages
// can't succeed on it.
int pages(SmartDocument* document) { return document ? document->manager()->pdfDoc()->pageCount() : -1; }

QByteArray png(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkMagenta);
    return fixtures::qtEncoded(image, "png");
}

// The delegate's routes end in real pages of the documents' windows. What is still under way
// when a test ends (the pages' text recognition) ends as the documents go, as it does when the
// program ends with documents open.
class AppDelegatePagesTest : public AppDelegateFixture {
protected:
    void SetUp() override {
        AppDelegateFixture::SetUp();
        // Comes after the base SetUp, which makes the delegate.
        delegate->intoWindows = true;
    }
    // Pages are added while events are pumped, for up to 60 seconds, until the count is exact. A
    // timeout reports both numbers and lets the test go on.
    void waitForPages(SmartDocument* document, int count) {
        EXPECT_TRUE(fixtures::pumpEventsUntil([&] { return pages(document) == count; }, 60000))
            << pages(document) << " pages, not " << count;
    }
};

}  // namespace

TEST_F(AppDelegatePagesTest, TwoImagesOpenedAtOnceBecomeTwoDocumentsOfOnePageEach) {
    delegate->applicationWillFinishLaunching();
    delegate->openURLs({QUrl::fromLocalFile(file("a.png", png(50, 70))), QUrl::fromLocalFile(file("b.png", png(70, 50)))});
    ASSERT_EQ(delegate->imports.size(), 2);
    for (const auto& import : delegate->imports) waitForPages(import.document, 1);
    EXPECT_EQ(pages(documents->documents()[0]), 0);  // the launch's untitled document
}

TEST_F(AppDelegatePagesTest, TheClipboardsImageBecomesThePageOfANewDocument) {
    delegate->applicationWillFinishLaunching();
    QMimeData content;
    content.setData("image/png", png(40, 30));
    delegate->openService(&content);
    ASSERT_EQ(documents->documents().size(), 2u);
    // The launch's untitled document is at index 0, so the new one is at 1.
    waitForPages(documents->documents()[1], 1);
    EXPECT_EQ(pages(documents->documents()[0]), 0);
}

TEST_F(AppDelegatePagesTest, ScannedPagesLandInTheCurrentDocumentOneAfterTheOther) {
    delegate->applicationWillFinishLaunching();
    SmartDocument* current = documents->documents().at(0);
    activate(windowOf(current));
    delegate->handleScanData(png(60, 80));
    // Waiting for the first page before the second scan keeps the two additions apart: the second
    // page can't overtake the first.
    waitForPages(current, 1);
    delegate->handleScanData(png(80, 60));
    waitForPages(current, 2);
    EXPECT_EQ(documents->documents().size(), 1u);
}

TEST_F(AppDelegatePagesTest, AScanWithNoDocumentOpenLandsInANewOne) {
    // No launch runs in this test, so the list of documents starts empty.
    delegate->handleScanData(png(60, 80));
    ASSERT_EQ(documents->documents().size(), 1u);
    waitForPages(documents->documents()[0], 1);
}
