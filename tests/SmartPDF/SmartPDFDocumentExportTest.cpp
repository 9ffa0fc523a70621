/*
 * Checks what foundDocument gathers from a document: author, creator, the source "pdf" and a found
 * page for each page. A page given items through setFoundPage comes back as it was set, while the
 * others are filled from the PDF's own words. The last test covers clone on a page that cannot be
 * written.
 */
#include "SmartPDF/SmartPDFDocument.h"
#include "SmartPDF/SmartPDFPage.h"
#include "support/PdfBuilder.h"

#include <gtest/gtest.h>

TEST(FoundDocument, EmptyDocumentHasAuthorCreatorSourceAndNoPages) {
    SmartPDFDocument doc;
    const SmartFoundDocument found = doc.foundDocument();
    EXPECT_EQ(found.author, QString(""));
    EXPECT_EQ(found.creator, QString(""));
    EXPECT_EQ(found.source, QString("pdf"));
    // The list must be set although it is empty, as the JSON below has to hold "pages":[].
    ASSERT_TRUE(found.pages);
    EXPECT_TRUE(found.pages->empty());
    const QString json = found.jsonString(false);
    EXPECT_TRUE(json.contains("\"author\":\"\"")) << json.toStdString();
    EXPECT_TRUE(json.contains("\"pages\":[]")) << json.toStdString();
}

TEST(FoundDocument, PagesWithItemsAreKeptOthersGiveTheirWords) {
    auto doc = SmartPDFDocument::initWithData(fixtures::textPdf({"OWN WORDS", "SECOND", "THIRD"}));
    doc->setAuthor("Someone");
    doc->setCreator("Quillo.app");
    SmartFoundItem item("recognised", SmartFoundBox(1, 2, 3, 4));
    item.bl = 0.5;
    item.cf = 97;
    SmartFoundFont font;
    item.font = font;
    SmartFoundPage recognised{SmartFoundSize(QSizeF(1000, 2000))};
    recognised.items = std::vector<SmartFoundItem>{item};
    recognised.fonts = std::vector<SmartFoundFont>{font};
    recognised.dpi = 300;
    doc->page(0)->setFoundPage(recognised);
    SmartFoundPage empty{SmartFoundSize(QSizeF(10, 10))};
    // The list is set but empty, which must count the same as having no found page: the words are
    // read from the PDF instead.
    empty.items = std::vector<SmartFoundItem>();
    doc->page(1)->setFoundPage(empty);

    const SmartFoundDocument found = doc->foundDocument();
    EXPECT_EQ(found.author, QString("Someone"));
    EXPECT_EQ(found.creator, QString("Quillo.app"));
    ASSERT_EQ(found.pages->size(), 3u);
    // Comparing the JSON checks all the written fields at once.
    EXPECT_EQ((*found.pages)[0].jsonString(false), recognised.jsonString(false));
    const SmartFoundPage& second = (*found.pages)[1];
    // 612 is the width of the PDF page, not the 10 set above, so the empty found page is replaced
    // whole and not just given items.
    EXPECT_EQ(*second.size->w, 612);
    ASSERT_EQ(second.items->size(), 1u);
    EXPECT_EQ(*(*second.items)[0].text, "SECOND");
    EXPECT_FALSE(second.fonts);
    EXPECT_EQ(*(*(*found.pages)[2].items)[0].text, "THIRD");
}

TEST(SmartPDFPage, CloneThatCannotBeWrittenIsThePageItself) {
    auto doc = SmartPDFDocument::initWithData(fixtures::textPdf({"X"}));
    Platform::PDFPageContent broken = doc->page(0)->content();
    // Points the content at an object number meant to be absent from this one-page file, so that
    // writing the page fails.
    broken.object = QPDFObjGen(9999, 0);
    auto page = std::make_shared<SmartPDFPage>(broken);
    testing::internal::CaptureStdout();
    auto copy = page->clone();
    const std::string printed = testing::internal::GetCapturedStdout();
    // Compares pointers: the caller gets the same page object back, neither null nor a copy.
    EXPECT_EQ(copy, page);
    EXPECT_NE(printed.find("Problems cloning page\n"), std::string::npos) << printed;
}
