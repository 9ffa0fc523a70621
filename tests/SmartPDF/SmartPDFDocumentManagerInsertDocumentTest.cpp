/*
 * Runs insertDocument and insertImage of the document manager and checks the records, the pages,
 * the printed lines, the change reports and undo. Ordinary documents have their own page objects
 * inserted, while documents with a "sidecar" entry in their user info have the image of each page
 * turned into a new page, falling back to the page itself. One test runs in a child process with a
 * capped address space, to show that an insertion ends without new threads.
 */
#include "ManagerFixture.h"

#include "Platform/Image.h"

#include <QFile>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <thread>

#include <sys/resource.h>

namespace {

using Lines = QStringList;

// The expected output is one line for the call, two for each of the three pages and a last one
// that notifies, 1 + 3 * 2 + 1 = 8. The changes in between are silent, which is why observer and
// delegate count a single change.
TEST_F(ManagerTest, InsertingThreePagesReportsOnceAndUndoesAsOne) {
    auto other = document({"A", "B", "C"});
    std::vector<SmartPDFPage*> inserted;
    // Raw pointers are enough to compare identity later, since other keeps the pages alive through
    // the whole test.
    for (int i = 0; i < 3; ++i) inserted.push_back(other->page(i).get());

    QStringList answer = manager.insertDocument(other);
    EXPECT_EQ(output.lines(),
              (Lines{"Insert document at: -1", "Insert at: 0", "Did change document (silently)",
                     "Insert at: 1", "Did change document (silently)", "Insert at: 2",
                     "Did change document (silently)", "Did change document (will notify!)"}));
    EXPECT_EQ(contentChanged, 1);
    EXPECT_EQ(delegate.changes, 1);
    EXPECT_EQ(pages(), inserted);
    ASSERT_EQ(answer.size(), 3);
    const auto recordIds = ids();
    // The answer lists the ids in page order, the same order as the records.
    EXPECT_EQ(answer, QStringList(recordIds.begin(), recordIds.end()));
    for (const auto& meta : manager.pagesMeta()) {
        EXPECT_TRUE(meta.originalPage);
        EXPECT_FALSE(meta.fresh);
    }

    // One undo must take back all three pages and leave nothing more to undo; the redo then brings
    // back the same page objects and the same record ids, not new ones.
    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(count(), 0);
    EXPECT_FALSE(undo.canUndo());
    ASSERT_TRUE(undo.redo());
    EXPECT_EQ(pages(), inserted);
    EXPECT_EQ(ids(), recordIds);
}

// A long document has its pages' text read ahead on several threads; the records come out as
// when read one by one.
TEST_F(ManagerTest, InsertingALongDocumentPreparesEveryRecord) {
    std::vector<std::string> texts;
    // Pages 0, 3, 6 and so on up to 45 are empty, 16 of 48, so a result stored at a neighbour's
    // record shows up as a wrong originalPageHasText.
    for (int i = 0; i < 48; ++i) texts.push_back(i % 3 == 0 ? std::string() : "Page " + std::to_string(i));
    manager.insertDocument(document(texts));
    auto records = manager.pagesMeta();
    ASSERT_EQ(records.size(), texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_FALSE(records[i].fresh);
        EXPECT_EQ(records[i].originalPageHasText, !texts[i].empty()) << i;
    }
    EXPECT_EQ(contentChanged, 1);
}

#if !defined(__SANITIZE_ADDRESS__)
// Reading ahead must not depend on getting threads: with none to be had, the insertion still
// ends, its pages read on the calling thread. (A fresh run of the program, whose address space
// is then capped so that no thread stack fits.)
[[noreturn]] void insertWithoutNewThreads() {
    std::vector<std::string> texts(64, "Page");
    auto document = SmartPDFDocument::initWithData(fixtures::textPdf(texts));
    SmartPDFDocumentManager manager;
    document->page(0)->string();  // the text reader's own watchdog thread starts before the cap
    QFile status("/proc/self/status");
    qint64 size = 0;
    // The kernel gives the size in kB: "VmSize: 20480 kB" is cut to "20480" and becomes 20971520
    // bytes. If the line cannot be read, size stays 0 and the run ends below with code 2.
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmSize:")) size = line.mid(7).trimmed().split(' ')[0].toLongLong() * 1024;
    const rlim_t cap = rlim_t(size + 6 * 1024 * 1024);  // less than one thread stack more
    const rlimit limit{cap, cap};
    if (size == 0 || ::setrlimit(RLIMIT_AS, &limit) != 0) {
        std::fprintf(stderr, "cannot cap the address space\n");
        std::_Exit(2);
    }
    // Proves that the cap works before anything is tested: std::thread throws std::system_error
    // when no thread can be started. If one does start, the insertion would show nothing, so the
    // run ends with its own code, 3.
    try {
        std::thread([] {}).join();
        std::fprintf(stderr, "a thread could still be started\n");
        std::_Exit(3);
    } catch (const std::system_error&) {
    }
    const QStringList ids = manager.insertDocument(document);
    // Looks at the last record too, whose text flag shows that reading got as far as the final
    // page.
    const bool all = ids.size() == 64 && manager.pdfDoc()->pageCount() == 64 &&
                     manager.meta(63) && manager.meta(63)->originalPageHasText;
    if (!all) std::fprintf(stderr, "the insertion did not end whole\n");
    std::_Exit(all ? 0 : 1);
}
#endif

TEST(ManagerDeathTest, InsertingWhenNoThreadCanBeStartedStillEnds) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's shadow memory does not fit a capped address space";
#else
    // The threadsafe style starts the program anew for the child instead of going on from a fork
    // of a process that may have threads. The cap is set in that child only, so later tests are
    // not affected.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(insertWithoutNewThreads(), ::testing::ExitedWithCode(0), "");
#endif
}

TEST_F(ManagerTest, InsertingInTheMiddle) {
    fill({"A", "B"});
    auto other = document({"X", "Y"});
    // Index 1 puts both pages between the old ones, in their own order: A, X, Y, B.
    manager.insertDocument(other, 1);
    ASSERT_EQ(count(), 4);
    EXPECT_EQ(manager.page(1), other->page(0));
    EXPECT_EQ(manager.page(2), other->page(1));
}

TEST_F(ManagerTest, InsertingAnEmptyDocumentStillReports) {
    QStringList answer = manager.insertDocument(SmartPDFDocument::initWithData(fixtures::emptyPdf()));
    EXPECT_TRUE(answer.isEmpty());
    // The change is reported once even though no page was added.
    EXPECT_EQ(contentChanged, 1);
    EXPECT_EQ(count(), 0);
}

// With one page the valid places are 0 and 1. Index 2 is refused with a single message, no ids are
// answered and the document stays as it was.
TEST_F(ManagerTest, InsertingADocumentOutOfIndexChangesNothing) {
    fill({"A"});
    QStringList answer = manager.insertDocument(document({"X"}), 2);
    EXPECT_TRUE(answer.isEmpty());
    EXPECT_EQ(output.lines(),
              (Lines{"Insert document at: 2", "Tried to insert a page out of index: 2"}));
    EXPECT_EQ(contentChanged, 0);
    EXPECT_EQ(count(), 1);
}

// Sidecar documents give their pages' images as image pages.
class SidecarTest : public ManagerTest {
protected:
    // Each row of one-bit pixels is padded to whole bytes: a width of 100 needs (100 + 7) / 8 = 13
    // bytes, so 50 rows take 650. All bits set is white in DeviceGray.
    static fixtures::ImageSpec grayImage(int width, int height) {
        fixtures::ImageSpec image;
        image.width = width;
        image.height = height;
        image.bitsPerComponent = 1;
        image.colorSpace = "/DeviceGray";
        image.data.assign(size_t((width + 7) / 8) * size_t(height), '\xff');
        image.filter = "/FlateDecode";
        return image;
    }
    static std::shared_ptr<SmartPDFDocument> sidecar(fixtures::PdfBuilder& builder,
                                                     QVariant value = true) {
        auto doc = SmartPDFDocument::initWithData(builder.bytes());
        doc->modifyUserInfo([&](QVariantMap& info) { info["sidecar"] = value; });
        return doc;
    }
};

TEST_F(SidecarTest, AScanAt300DpiBecomesAnA4ImagePage) {
    fixtures::PdfBuilder builder;
    builder.addImagePage(grayImage(2480, 3508), 595, 842);
    auto doc = sidecar(builder);
    QStringList answer = manager.insertDocument(doc);
    ASSERT_EQ(answer.size(), 1);
    auto meta = manager.meta(answer[0]);
    ASSERT_TRUE(meta && meta->originalImage);
    // At 300 dpi the pixels make 2480 * 72 / 300 = 595.2 by 3508 * 72 / 300 = 841.92 points. The
    // fractions are dropped, hence 841 and not the 842 of the source page.
    EXPECT_EQ(meta->originalImage->size(), QSizeF(595, 841));
    EXPECT_FALSE(meta->originalPage);
    auto page = manager.page(0);
    ASSERT_TRUE(page);
    // The inserted page is built from the image, so it is not the sidecar's own page object.
    EXPECT_NE(page, doc->page(0));
    EXPECT_EQ(page->boundsForBox(Platform::PDFDisplayBox::MediaBox).size(), QSizeF(595, 841));
    EXPECT_EQ(contentChanged, 1);
}

TEST_F(SidecarTest, TheLastImageOfAPageWins) {
    fixtures::PdfBuilder builder;
    QPDFObjectHandle first = builder.makeImage(grayImage(100, 50));
    QPDFObjectHandle second = builder.makeImage(grayImage(1000, 500));
    QPDFObjectHandle xobjects = QPDFObjectHandle::newDictionary();
    xobjects.replaceKey("/Im0", first);
    xobjects.replaceKey("/Im1", second);
    QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
    resources.replaceKey("/XObject", xobjects);
    // Im1 comes last both in the resources and in the drawing. It puts 1000 pixels on 240 points,
    // which is 1000 * 72 / 240 = 300 dpi, and the record's image has that drawn size.
    builder.addPage(612, 792, "q 100 0 0 50 0 0 cm /Im0 Do Q q 240 0 0 120 0 100 cm /Im1 Do Q",
                    resources);
    manager.insertDocument(sidecar(builder));
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(manager.meta(0)->originalImage->size(), QSizeF(240, 120));
}

TEST_F(SidecarTest, APageWithoutImagesIsInsertedItselfWhateverTheFlagsValue) {
    fixtures::PdfBuilder builder;
    builder.addTextPage("no images here");
    auto doc = sidecar(builder, false);
    manager.insertDocument(doc);
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(manager.page(0), doc->page(0));
    EXPECT_EQ(manager.meta(0)->originalPage, doc->page(0));
    // Finding no image is not a failure: the page goes in as it is and no problem is printed.
    EXPECT_EQ(output.count("Problem extracting images"), 0);
}

// Every page of a sidecar document ends up in the document, each answered id with its record,
// also after an image of a few pixels (under one point wide).
TEST_F(SidecarTest, NoPageIsLost) {
    fixtures::PdfBuilder builder;
    builder.addImagePage(grayImage(2, 2), 100, 100);
    builder.addTextPage("after");
    auto doc = sidecar(builder);
    QStringList answer = manager.insertDocument(doc, -1);
    ASSERT_EQ(count(), 2);
    ASSERT_EQ(answer.size(), 2);
    for (const QString& id : answer) EXPECT_TRUE(manager.meta(id)) << id.toStdString();
    // If the tiny image page were dropped while the index moved on, the text page would be
    // inserted at 1 into an empty document and refused. Its place here and the absent message
    // below rule that out.
    EXPECT_EQ(manager.page(1), doc->page(1));
    EXPECT_EQ(output.count("Tried to insert a page out of index: ", true), 0);
}

TEST_F(SidecarTest, AFailingExtractionInsertsThePage) {
    fixtures::PdfBuilder builder;
    // Resources that are not a dictionary: the walk over the page fails.
    QPDFObjectHandle page = builder.addTextPage("odd resources");
    page.replaceKey("/Resources", QPDFObjectHandle::newInteger(3));
    auto doc = sidecar(builder);
    manager.insertDocument(doc);
    // The failure is printed once and the original page takes the place of the image page, so the
    // insertion still goes through.
    EXPECT_EQ(output.count("Problem extracting images"), 1);
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(manager.page(0), doc->page(0));
}

}  // namespace

namespace {

TEST_F(ManagerTest, InsertImageMakesAnImagePageAndKeepsTheImage) {
    QImage pixels(200, 100, QImage::Format_RGB32);
    pixels.fill(Qt::red);
    Platform::Image image(pixels, QSizeF(200, 100));
    SmartPDFPageMeta meta;
    // Without an index the page is appended, and the answer is the id of the record passed in.
    EXPECT_EQ(manager.insertImage(image, meta), meta.id());
    ASSERT_EQ(count(), 1);
    auto stored = manager.meta(0);
    ASSERT_TRUE(stored && stored->originalImage);
    EXPECT_EQ(stored->originalImage->size(), QSizeF(200, 100));
    EXPECT_EQ(manager.page(0)->boundsForBox(Platform::PDFDisplayBox::MediaBox).size(),
              QSizeF(200, 100));
    EXPECT_EQ(contentChanged, 1);

    // A record that has its image keeps it.
    SmartPDFPageMeta withImage;
    withImage.originalImage = Platform::Image(pixels, QSizeF(50, 25));
    // Index 0 puts this page before the first one, so the record read next is the new one. Its
    // size is the 50 x 25 it brought along, not the 200 x 100 of the image argument.
    manager.insertImage(image, 0, withImage);
    EXPECT_EQ(manager.meta(0)->originalImage->size(), QSizeF(50, 25));
}

// The id comes back even when no page was made of the image, so it does not tell a caller that
// something was inserted; the count and the change report do.
TEST_F(ManagerTest, AnImageWithoutPageInsertsNothingButAnswersTheId) {
    SmartPDFPageMeta meta;
    EXPECT_EQ(manager.insertImage(Platform::Image(), meta), meta.id());
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(contentChanged, 0);
}

}  // namespace
