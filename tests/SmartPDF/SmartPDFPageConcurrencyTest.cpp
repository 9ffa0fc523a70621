/*
 * Runs pages and documents under concurrent use, and checks that link annotations survive a round
 * trip. Worker threads share page objects that are fixed before they start, while documents are
 * written or have their page list changed at the same time. Workers report through an atomic
 * counter, which is read after every thread has been joined. The link test builds its annotations
 * by hand, then puts the opened document and its rewritten copy through the same checks.
 */
#include "SmartPDF/SmartPDFDocument.h"
#include "SmartPDF/SmartPDFPage.h"
#include "support/PdfBuilder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

// Pages of one source rendered, read, cloned and written on eight threads at once, while the
// document's page list changes: every answer is whole.
TEST(SmartPDFPageConcurrency, EightThreadsShareOneSource) {
    // Sixteen pages match the modulus the workers use below and the page count expected at the
    // end.
    std::vector<std::string> texts;
    for (int i = 0; i < 16; ++i) texts.push_back("PAGE " + std::to_string(i));
    auto doc = SmartPDFDocument::initWithData(fixtures::textPdf(texts, 200, 200));
    ASSERT_NE(doc, nullptr);
    // This is a copy of the list, taken before the threads start, so the workers index a vector
    // that stays put while the document's own order changes.
    const auto pages = doc->smartPages();
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < 6; ++round) {
                // Thread and round choose both page and action: thread 3 in round 2 takes page 17
                // % 16 = 1 and action 5 % 4 = 1, reading the text.
                const auto& page = pages[size_t((t * 5 + round) % 16)];
                switch ((t + round) % 4) {
                case 0:
                    // 200 points at 36 dpi give 200 * 36 / 72 = 100 pixels a side.
                    if (page->render(36).size() != QSize(100, 100)) ++failures;
                    break;
                case 1:
                    if (!page->string().startsWith("PAGE")) ++failures;
                    break;
                case 2:
                    if (page->clone() == page) ++failures;
                    break;
                default:
                    // A write may fall between the removal and the insertion below and see 15
                    // pages, so the check asks just for some output.
                    if (doc->dataRepresentation().isEmpty()) ++failures;
                    break;
                }
            }
        });
    // Each step moves the first page to the end. The local pointer keeps the page alive while it
    // is out of the list, and pageCount() is read after the removal, so it is the end position.
    for (int i = 0; i < 40; ++i) {
        auto page = doc->page(0);
        doc->removePageAtIndex(0);
        doc->insertPage(page, doc->pageCount());
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(doc->pageCount(), 16);
}

TEST(SmartPDFPage, LinkAnnotationsAreReadAndWritten) {
    fixtures::PdfBuilder builder;
    builder.addTextPage("LINKS");
    QPDFObjectHandle target = builder.addTextPage("TARGET");
    QPDFObjectHandle page = builder.pdf().getAllPages().at(0);
    QPDFObjectHandle uri = QPDFObjectHandle::parse(
        "<< /Type /Annot /Subtype /Link /Rect [10 20 110 40] /Border [0 0 0]"
        " /A << /S /URI /URI (https://example.org/) >> >>");
    QPDFObjectHandle internal = QPDFObjectHandle::parse(
        "<< /Type /Annot /Subtype /Link /Rect [10 60 110 80] /Border [0 0 0] >>");
    // The destination has to refer to the page object itself, so it is added as a handle instead
    // of being written in the parsed text.
    internal.replaceKey("/Dest", QPDFObjectHandle::newArray({target, QPDFObjectHandle::newName("/Fit")}));
    page.replaceKey("/Annots", QPDFObjectHandle::newArray({builder.pdf().makeIndirectObject(uri),
                                                           builder.pdf().makeIndirectObject(internal)}));
    auto doc = SmartPDFDocument::initWithData(builder.bytes());
    ASSERT_NE(doc, nullptr);
    auto check = [](const std::shared_ptr<SmartPDFPage>& p) {
        auto links = p->links();
        ASSERT_EQ(links.size(), 2u);
        bool web = false, internalFound = false;
        // The links are told apart by their target, so their order does not matter.
        for (const auto& link : links) {
            if (link.url == "https://example.org/") {
                web = true;
                EXPECT_NEAR(link.bounds.x(), 10, 0.01);
                // 20 is the lower edge of /Rect, so the bounds stay in page space, measured
                // upwards from the bottom.
                EXPECT_NEAR(link.bounds.y(), 20, 0.01);
                EXPECT_NEAR(link.bounds.width(), 100, 0.01);
            } else if (link.pageIndex == 1) {
                internalFound = true;
            }
        }
        EXPECT_TRUE(web);
        EXPECT_TRUE(internalFound);
    };
    check(doc->page(0));
    // Written with its target page, the link still leads there.
    check(SmartPDFDocument::initWithData(doc->dataRepresentation())->page(0));
}

// Pages built in memory are first rendered from their source's serialisation, made under the
// source's lock, while other threads write documents holding the same pages.
TEST(SmartPDFPageConcurrency, BuiltPagesRenderWhileTheyAreWritten) {
    std::vector<std::shared_ptr<SmartPDFPage>> pages;
    for (int i = 0; i < 24; ++i) {
        QImage bitmap(40, 40, QImage::Format_RGB32);
        // The red value runs from 0 to 230, within the range of a colour channel, and gives each
        // page its own shade.
        bitmap.fill(QColor(i * 10, 100, 200));
        pages.push_back(SmartPDFPage::initWithImage(Platform::Image(bitmap, QSizeF(40, 40))));
        ASSERT_NE(pages.back(), nullptr);
    }
    SmartPDFDocument all;
    for (const auto& page : pages) all.insertPage(page, all.pageCount());
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 24; ++i) {
                // 7 and 24 share no factor, so each thread visits every page once, from its own
                // start: thread 1 takes 3, 10, 17, 0 and so on.
                const auto& page = pages[size_t((i * 7 + t * 3) % 24)];
                // Odd threads render. Even threads write, the whole document at steps 0, 6, 12 and
                // 18 and a one-page document at the others.
                if (t % 2) {
                    if (page->render(36).isNull()) ++failures;
                } else if (i % 6 == 0) {
                    if (all.dataRepresentation().isEmpty()) ++failures;
                } else if (page->oneDocument()->dataRepresentation().isEmpty()) {
                    ++failures;
                }
            }
        });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(failures.load(), 0);
}
