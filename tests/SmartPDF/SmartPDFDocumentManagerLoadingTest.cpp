#include "ManagerFixture.h"

#include "Platform/PDFSource.h"
#include "SmartPDF/SmartPDFSqueezeModes.h"
#include "support/PumpEvents.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

namespace {

using Lines = QStringList;

// A PDF of exactly `size` bytes: a page whose content stream carries a comment of the right
// length.
QByteArray pdfOfSize(qsizetype size) {
    qsizetype padding = 0;
    for (int attempt = 0; attempt < 8; ++attempt) {
        fixtures::PdfBuilder builder;
        builder.addPage(200, 200, "%" + std::string(size_t(padding), 'x') + "\n0 0 m 10 10 l S");
        builder.addTextPage("Hello");
        QByteArray bytes = builder.bytes();
        if (bytes.size() == size) return bytes;
        padding += size - bytes.size();
        if (padding < 0) break;
    }
    return {};
}

class LoadingTest : public ManagerTest {
protected:
    QUrl write(const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return QUrl::fromLocalFile(file.fileName());
    }
    QTemporaryDir dir;
};

TEST_F(LoadingTest, LoadingAFileSetsBothCountsAndNotifiesOnce) {
    QByteArray bytes = pdfOfSize(12345);
    ASSERT_EQ(bytes.size(), 12345);
    undo.registerUndo([] {});
    ASSERT_TRUE(manager.load(write("doc.pdf", bytes)));
    EXPECT_EQ(manager.originalBytes(), 12345);
    EXPECT_EQ(manager.documentBytes(), 12345);
    EXPECT_FALSE(manager.needsUpdateDocumentBytes());
    EXPECT_EQ(output.lines(), (Lines{"setDocumentBytes 12 KB", "notify setDocumentBytes 12 KB"}));
    EXPECT_EQ(bytesChanged, 1);
    EXPECT_EQ(contentChanged, 0) << "installing reports nothing";
    EXPECT_FALSE(undo.canUndo()) << "loading empties the undo manager";
    EXPECT_EQ(manager.pdfDoc()->producer(), "Quillo.app");

    // The records: one per page, prepared, the text facts filled in once they are read.
    ASSERT_TRUE(fixtures::pumpEventsUntil([&] { return manager.pagesMeta()[1].originalPageHasText; }));
    auto records = manager.pagesMeta();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_FALSE(records[0].fresh);
    EXPECT_EQ(records[0].originalPage, manager.page(0));
    EXPECT_FALSE(records[0].originalPageHasText);
    EXPECT_TRUE(records[1].originalPageHasText);

    // Nothing changed since the count: nothing to do.
    output.clear();
    manager.updateDocumentBytesIfNeeded();
    EXPECT_TRUE(output.lines().isEmpty());
}

TEST_F(LoadingTest, AMissingFileWritesOneLine) {
    QUrl url = QUrl::fromLocalFile(dir.filePath("missing.pdf"));
    EXPECT_FALSE(manager.load(url));
    EXPECT_EQ(output.lines(), (Lines{"Error loading document from " + url.toString()}));
    EXPECT_EQ(manager.originalBytes(), 0);
}

TEST_F(LoadingTest, NotAPdfAnswersFalseSilently) {
    fill({"A"});
    auto before = manager.pdfDoc();
    ::testing::internal::CaptureStdout();
    for (const QByteArray& bytes : {QByteArray("just some text\n"), QByteArray()}) {
        EXPECT_FALSE(manager.load(write("notes.txt", bytes)));
        EXPECT_FALSE(manager.load(bytes));
    }
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "") << "not even the parser's warnings";
    EXPECT_TRUE(output.lines().isEmpty());
    EXPECT_EQ(manager.pdfDoc(), before);
    EXPECT_EQ(count(), 1);
}

TEST_F(LoadingTest, LoadedBytesAreKeptInPlace) {
    const QByteArray bytes = fixtures::textPdf({"A"});
    ASSERT_TRUE(manager.load(bytes));
    EXPECT_EQ(manager.page(0)->content().source->data().constData(), bytes.constData());
}

TEST_F(LoadingTest, CountingAfterAChange) {
    ASSERT_TRUE(manager.load(fixtures::textPdf({"A", "B"})));
    const qint64 loaded = manager.documentBytes();
    reset();
    manager.remove(0);
    EXPECT_TRUE(manager.needsUpdateDocumentBytes());
    EXPECT_EQ(manager.documentBytes(), loaded) << "kept until asked";
    manager.updateDocumentBytesIfNeeded();
    EXPECT_FALSE(manager.needsUpdateDocumentBytes());
    auto data = manager.documentData();
    ASSERT_TRUE(data);
    EXPECT_EQ(manager.documentBytes(), data->size());
    EXPECT_EQ(manager.originalBytes(), loaded) << "edits leave the loaded size";
    EXPECT_EQ(bytesChanged, 1);
}

TEST_F(LoadingTest, AnUnchangedCountClearsTheFlagWithoutNotifying) {
    manager.setDocumentBytes(100);
    reset();
    manager.addPage(document({"A"})->page(0));
    ASSERT_TRUE(manager.needsUpdateDocumentBytes());
    output.clear();
    manager.setDocumentBytes(100);
    EXPECT_FALSE(manager.needsUpdateDocumentBytes());
    EXPECT_EQ(output.lines(), (Lines{"setDocumentBytes 100 bytes"}));
    EXPECT_EQ(bytesChanged, 0);
}

TEST_F(LoadingTest, SavedDataCarriesProducerAndCreator) {
    ASSERT_TRUE(manager.load(fixtures::textPdf({"A"})));
    manager.setPdfProducer("Quillo.app 1.2 (34)");
    auto data = manager.documentData();
    ASSERT_TRUE(data);
    auto saved = SmartPDFDocument::initWithData(*data);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->producer(), "Quillo.app 1.2 (34)");
    EXPECT_EQ(saved->creator(), "Quillo.app 1.2 (34)");
}

TEST_F(LoadingTest, ReplacingTheDocumentIsUndoable) {
    ASSERT_TRUE(manager.load(fixtures::textPdf({"A"})));
    reset();
    QByteArray other = fixtures::textPdf({"X", "Y"});
    manager.replaceDocument(other);
    EXPECT_EQ(manager.pdfDoc()->pageCount(), 2);
    EXPECT_EQ(manager.originalBytes(), other.size());
    EXPECT_EQ(contentChanged, 0);
    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(manager.pdfDoc()->pageCount(), 1);

    reset();
    manager.replaceDocument("not a pdf");
    EXPECT_EQ(manager.pdfDoc()->pageCount(), 1);
    EXPECT_TRUE(output.lines().isEmpty());
}

// Opening a long document must not wait for the text of every page: loading answers first,
// and the records learn which pages have text of their own in a later main step. A page built
// meanwhile, or a record stored from a copy taken meanwhile, still goes by the page's text.
TEST_F(LoadingTest, PagesTextIsReadAfterLoadingHasAnswered) {
    ASSERT_TRUE(manager.load(fixtures::textPdf({"one", "", "three"})));
    const std::vector<SmartPDFPageMeta> early = manager.pagesMeta();
    ASSERT_EQ(early.size(), 3u);
    for (const SmartPDFPageMeta& record : early)
        EXPECT_FALSE(record.originalPageHasText) << "read before loading answered";

    // Recognised text on a page with text of its own: an image page, so that the text is not
    // there twice (its own one-page PDF would be smaller than its image).
    SmartPDFPageMeta recognisedCopy = early[0];
    SmartFoundPage words(SmartFoundSize(QSizeF(612, 792)));
    words.items = std::vector<SmartFoundItem>{SmartFoundItem("one", SmartFoundBox(72, 72, 60, 20))};
    recognisedCopy.foundPage = words;
    recognisedCopy.squeeze = squeezeMode(QStringLiteral("strong"));
    auto built = manager.buildPage(recognisedCopy);
    ASSERT_TRUE(built);
    EXPECT_EQ(built->extractImages().size(), 1u) << "built as a copy of the text page";

    ASSERT_TRUE(fixtures::pumpEventsUntil([&] { return manager.pagesMeta()[2].originalPageHasText; }));
    const std::vector<SmartPDFPageMeta> late = manager.pagesMeta();
    EXPECT_TRUE(late[0].originalPageHasText);
    EXPECT_FALSE(late[1].originalPageHasText);

    SmartPDFPageMeta turned = early[0];  // a copy from before the texts were read
    turned.rotation = 90;
    manager.update(turned, true);
    EXPECT_EQ(manager.meta(0)->rotation, 90);
    EXPECT_TRUE(manager.meta(0)->originalPageHasText) << "the stale copy took the answer back";
}

// A manager may go while the texts of its document are still read.
TEST_F(LoadingTest, ManagerGoesWhileItsTextsAreRead) {
    std::vector<std::string> texts(120, "a line of text");
    const QByteArray pdf = fixtures::textPdf(texts);
    for (int i = 0; i < 5; ++i) {
        SmartPDFDocumentManager shortLived;
        ASSERT_TRUE(shortLived.load(pdf));
    }
    fixtures::drainEvents();  // main steps queued by readings that ended: they find nobody
}

// The records stay as they were when the document is replaced: with more pages than records,
// an insertion is bounded by the records as well, so that page and record land together.
TEST_F(LoadingTest, InsertionAfterALongerReplacementStaysWithinTheRecords) {
    ASSERT_TRUE(manager.load(fixtures::textPdf({"A"})));
    manager.replaceDocument(fixtures::textPdf({"X", "Y", "Z"}));
    ASSERT_EQ(count(), 3);
    ASSERT_EQ(manager.pagesMeta().size(), 1u);
    reset();
    auto extra = document({"new"})->page(0);
    SmartPDFPageMeta meta;
    meta.originalPage = extra;
    for (qint64 index : {qint64(2), qint64(-1)}) {
        manager.insert(extra, index, meta);
        EXPECT_EQ(count(), 3) << index;
        EXPECT_EQ(manager.pagesMeta().size(), 1u) << index;
    }
    EXPECT_EQ(output.count("Tried to insert a page out of index: ", true), 2);
    EXPECT_EQ(contentChanged, 0);

    manager.insert(extra, 1, meta);  // at the end of the records: page and record together
    EXPECT_EQ(count(), 4);
    EXPECT_EQ(manager.page(1), extra);
    EXPECT_EQ(manager.meta(1)->id(), meta.id());
}

TEST_F(LoadingTest, LoadingInTheInitializer) {
    QUrl url = write("doc.pdf", fixtures::textPdf({"A", "B", "C"}));
    SmartPDFDocumentManager loaded(url);
    EXPECT_EQ(loaded.pdfDoc()->pageCount(), 3);
    EXPECT_EQ(loaded.pagesMeta().size(), 3u);
}

}  // namespace
