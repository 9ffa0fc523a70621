#include "App/AppDelegateFixture.h"
#include "SmartPDF/SmartPDFDocument.h"
#include "SmartPDF/SmartPDFDocumentManager.h"
#include "support/ImageFiles.h"


#include <gtest/gtest.h>

using fixtures::AppDelegateFixture;

namespace {

int pages(SmartDocument* document) { return document ? document->manager()->pdfDoc()->pageCount() : -1; }

QByteArray png(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkMagenta);
    return fixtures::qtEncoded(image, "png");
}

// The delegate's routes end in real pages of the documents' windows.
class AppDelegatePagesTest : public AppDelegateFixture {
protected:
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
