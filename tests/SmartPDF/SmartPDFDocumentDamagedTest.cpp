/*
 * Gives cut, rebuilt, random and corpus PDF bytes to SmartPDFDocument::initWithData and checks
 * that the answer is either null or a document that can be used. A document opened from damaged
 * data then goes through exercise, which reads, renders and writes it and ignores the results. The
 * last test also opens what was written and compares page counts. The corpus tests read files
 * below QUILLO_CORPUS_DIR and skip themselves when their folder is not there.
 */
#include "SmartPDF/SmartPDFDocument.h"
#include "SmartPDF/SmartPDFPage.h"
#include "support/PdfBuilder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <random>

namespace {

// Whatever a damaged document gives, every page renders, reads its text and writes
// without a crash.
void exercise(const std::shared_ptr<SmartPDFDocument>& doc) {
    // The results are dropped because a damaged page may give anything; only getting through the
    // calls counts. doc must not be null, so each caller asserts that first.
    for (const auto& page : doc->smartPages()) {
        (void)page->render(36);
        (void)page->string();
        (void)page->links();
    }
    (void)doc->dataRepresentation();
}

}  // namespace

TEST(DamagedPDF, TruncatedFilesAreRepairedOrRefused) {
    const QByteArray whole = fixtures::textPdf({"FIRST", "SECOND", "THIRD"});
    // Without its cross-reference table and startxref: qpdf rebuilds the table.
    const qsizetype trailer = whole.lastIndexOf("trailer");
    // The + 2 takes in the closing >> itself, so the slice made below holds a whole trailer
    // dictionary.
    const qsizetype trailerEnd = whole.indexOf(">>", trailer) + 2;
    // Searching backwards from the trailer finds the table's own keyword; the "xref" inside
    // "startxref" comes after the trailer and would be the wrong place to cut.
    const qsizetype xref = whole.lastIndexOf("xref", trailer);
    auto repaired = SmartPDFDocument::initWithData(whole.left(xref) +
                                                   whole.mid(trailer, trailerEnd - trailer));
    ASSERT_NE(repaired, nullptr);
    EXPECT_EQ(repaired->pageCount(), 3);
    // Page indexes start at 0, so this is the third page. simplified() removes the line ends and
    // spaces that reading the text may add.
    EXPECT_EQ(repaired->page(2)->string().simplified(), "THIRD");
    exercise(repaired);
    // Cut before the trailer: nothing to rebuild from, refused without a crash.
    for (qsizetype cut : {xref - 10, whole.size() / 2, qsizetype(200), qsizetype(16)})
        EXPECT_EQ(SmartPDFDocument::initWithData(whole.left(cut)), nullptr) << cut;
}

TEST(DamagedPDF, BrokenCrossReferenceIsRebuilt) {
    QByteArray data = fixtures::textPdf({"XREF"});
    const qsizetype xref = data.lastIndexOf("xref");
    ASSERT_GT(xref, 0);
    // Offsets pointing nowhere.
    for (qsizetype i = xref + 30; i < data.size() - 40; ++i)
        if (data[i] >= '1' && data[i] <= '8') data[i] = '9';
    auto doc = SmartPDFDocument::initWithData(data);
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->pageCount(), 1);
    EXPECT_EQ(doc->page(0)->string().simplified(), "XREF");
    exercise(doc);
}

TEST(DamagedPDF, FuzzedStreamsNeitherCrashNorHang) {
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(42);
    fixtures::PdfBuilder builder;
    for (int i = 0; i < 6; ++i) {
        std::string junk(400, '\0');
        for (char& c : junk) c = char(random());
        // Odd pages meet the junk inside a text object, after a font and position are set and "ok"
        // is shown; even pages are junk from the first byte.
        if (i % 2) junk = "BT /F1 12 Tf 72 700 Td (ok) Tj " + junk + " ET";
        QPDFObjectHandle resources = QPDFObjectHandle::parse(
            "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >>");
        builder.addPage(300, 300, junk, resources);
    }
    // A stream that claims Flate but is not.
    QPDFObjectHandle page = builder.addPage(300, 300, "");
    page.replaceKey("/Contents", builder.makeStream("not flate at all", "<< /Filter /FlateDecode >>"));
    auto doc = SmartPDFDocument::initWithData(builder.bytes());
    ASSERT_NE(doc, nullptr);
    // Six junk pages and the one with the false Flate stream: unreadable contents must not cost a
    // page its place.
    EXPECT_EQ(doc->pageCount(), 7);
    exercise(doc);
}

TEST(DamagedPDF, CorpusOfDamagedFiles) {
    const QDir dir(QString(QUILLO_CORPUS_DIR) + "/damaged");
    if (!dir.exists()) GTEST_SKIP() << "corpus not present";
    int seen = 0;
    for (const QString& name : dir.entryList({"*.pdf"}, QDir::Files)) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        auto doc = SmartPDFDocument::initWithData(file.readAll());
        ++seen;
        // Only this name is expected to be refused; the others must open with at least one page.
        if (name == "invalid.pdf") {
            EXPECT_EQ(doc, nullptr);
            continue;
        }
        ASSERT_NE(doc, nullptr) << name.toStdString();
        EXPECT_GT(doc->pageCount(), 0);
        exercise(doc);
    }
    // A folder that is there but holds no PDF would otherwise pass without testing anything.
    EXPECT_GT(seen, 0);
}

TEST(DamagedPDF, EveryCorpusFileParsesWritesAndRenders) {
    const QDir dir(QString(QUILLO_CORPUS_DIR));
    if (!dir.exists()) GTEST_SKIP() << "corpus not present";
    int parsed = 0;
    for (const char* folder : {"scans", "born-digital"}) {
        const QDir sub(dir.filePath(folder));
        for (const QString& name : sub.entryList({"*.pdf"}, QDir::Files)) {
            // Two giant images take seconds to compress and decode; the benchmarks keep them.
            if (name == "enormous.pdf" || name == "hugemono.pdf") continue;
            QFile file(sub.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            auto doc = SmartPDFDocument::initWithData(file.readAll());
            ASSERT_NE(doc, nullptr) << name.toStdString();
            ++parsed;
            // Round trip: what the document writes must open again with as many pages, and its
            // first page must still render.
            auto back = SmartPDFDocument::initWithData(doc->dataRepresentation());
            ASSERT_NE(back, nullptr) << name.toStdString();
            EXPECT_EQ(back->pageCount(), doc->pageCount()) << name.toStdString();
            EXPECT_FALSE(back->page(0)->render(18).isNull()) << name.toStdString();
        }
    }
    // Counts both folders together, so a nearly empty corpus fails instead of passing unnoticed.
    EXPECT_GT(parsed, 10);
}
