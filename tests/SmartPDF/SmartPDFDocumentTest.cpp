/*
 * Checks the document and page classes largely by round trips: a PDF is built in memory, parsed,
 * perhaps edited, written with dataRepresentation() and parsed again, so that what is compared
 * really was in the written bytes. Pages are shared objects that may stand in several documents at
 * once, and writing has to gather them from their different sources. Where the re-parsed document
 * alone would not show enough, the output is opened with qpdf directly.
 */
#include "SmartPDF/SmartPDFDocument.h"
#include "SmartPDF/SmartPDFPage.h"
#include "support/PdfBuilder.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include "Platform/PDFInfoDictionary.h"

#include <QDateTime>
#include <QTimeZone>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Gives null for data that is refused, so callers compare with nullptr or assert before they use
// the result.
std::shared_ptr<SmartPDFDocument> parse(const QByteArray& data) {
    return SmartPDFDocument::initWithData(data);
}

// Collapses runs of white space and trims the ends, so line breaks added by text extraction do not
// matter.
QString trimmedText(const std::shared_ptr<SmartPDFPage>& page) {
    return page->string().simplified();
}

// A document with an information dictionary of our choosing.
QByteArray pdfWithInfo(const std::string& info) {
    // info is the dictionary in PDF syntax. It is stored as an indirect object because the PDF
    // standard wants the trailer to refer to it that way.
    fixtures::PdfBuilder builder;
    builder.addTextPage("INFO");
    builder.pdf().getTrailer().replaceKey(
        "/Info", builder.pdf().makeIndirectObject(QPDFObjectHandle::parse(info)));
    return builder.bytes();
}

}  // namespace

TEST(SmartPDFDocument, ParsedPagesAreSmartPagesAndUserInfoStartsEmpty) {
    auto doc = parse(fixtures::textPdf({"ONE", "TWO", "THREE"}));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->pageCount(), 3);
    EXPECT_EQ(doc->smartPages().size(), 3u);
    EXPECT_TRUE(doc->userInfo().isEmpty());
    EXPECT_EQ(trimmedText(doc->page(1)), "TWO");
    EXPECT_EQ(doc->page(-1), nullptr);
    EXPECT_EQ(doc->page(3), nullptr);
}

// Every refusal is a null result, for a missing file as for bad data. The third input has a header
// and an end marker but no objects between them, so looking at the header alone would not be
// enough.
TEST(SmartPDFDocument, RefusesWhatIsNoPdf) {
    EXPECT_EQ(parse(QByteArray("not a pdf at all")), nullptr);
    EXPECT_EQ(parse(QByteArray()), nullptr);
    EXPECT_EQ(parse(QByteArray("%PDF-1.4\n%%EOF\n")), nullptr);
    EXPECT_EQ(SmartPDFDocument::initWithURL(QUrl::fromLocalFile("/nonexistent/x.pdf")), nullptr);
}

// A PDF with an empty user password opens without asking, while the owner password only governs
// permissions. So only the file whose user password is "user" has to be refused.
TEST(SmartPDFDocument, PasswordProtectedFilesAreRefusedOwnerOnlyOnesOpen) {
    auto encrypted = [](const char* user) {
        QByteArray plain = fixtures::textPdf({"SECRET"});
        QPDF pdf;
        // qpdf reads from this buffer without copying it, so plain must stay alive until the
        // writer has finished.
        pdf.processMemoryFile("plain", plain.constData(), size_t(plain.size()));
        QPDFWriter writer(pdf);
        writer.setOutputMemory();
        writer.setR6EncryptionParameters(user, "owner", true, true, true, true, true, true,
                                         qpdf_r3p_full, true);
        writer.write();
        auto buffer = writer.getBufferSharedPointer();
        // The bytes are copied into the QByteArray here, because the writer's buffer goes away
        // when the lambda returns.
        return QByteArray(reinterpret_cast<const char*>(buffer->getBuffer()),
                          qsizetype(buffer->getSize()));
    };
    EXPECT_EQ(parse(encrypted("user")), nullptr);
    auto open = parse(encrypted(""));
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(trimmedText(open->page(0)), "SECRET");
    // Written again, it is no longer encrypted.
    auto again = parse(open->dataRepresentation());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(trimmedText(again->page(0)), "SECRET");
}

TEST(SmartPDFDocument, OpensFiles) {
    QTemporaryDir dir;
    const QString path = dir.filePath("two.pdf");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(fixtures::textPdf({"A", "B"}));
    // Closing flushes the buffered bytes; without it the reader could find a file that is still
    // incomplete.
    file.close();
    auto doc = SmartPDFDocument::initWithURL(QUrl::fromLocalFile(path));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->pageCount(), 2);
}

// Follows one page object through b: [B0], then [A1, B0], back to [B0], then [B0, A1], and after
// the exchange [A1, B0]. Identity matters because indexForPage() searches by pointer.
TEST(SmartPDFDocument, PagesKeepTheirIdentityAcrossDocuments) {
    auto a = parse(fixtures::textPdf({"A0", "A1"}));
    auto b = parse(fixtures::textPdf({"B0"}));
    ASSERT_TRUE(a && b);
    std::shared_ptr<SmartPDFPage> moved = a->page(1);
    ASSERT_TRUE(b->insertPage(moved, 0));
    EXPECT_EQ(b->page(0), moved);
    EXPECT_EQ(b->indexForPage(moved.get()), 0);
    EXPECT_EQ(a->page(1), moved);  // still in its first document too
    ASSERT_TRUE(b->removePageAtIndex(0));
    EXPECT_EQ(b->indexForPage(moved.get()), -1);
    ASSERT_TRUE(b->insertPage(moved, 1));
    EXPECT_EQ(b->page(1), moved);
    // Edits of one document change no page of the other.
    moved->setRotation(90);
    EXPECT_EQ(trimmedText(a->page(0)), "A0");
    EXPECT_EQ(a->pageCount(), 2);
    // With two pages in b, position 5 for insertion and 2 for removal or exchange lie outside.
    // These calls answer false and leave the order alone, which the exchange after them relies on.
    EXPECT_FALSE(b->insertPage(moved, 5));
    EXPECT_FALSE(b->insertPage(nullptr, 0));
    EXPECT_FALSE(b->removePageAtIndex(2));
    ASSERT_TRUE(b->exchangePage(0, 1));
    EXPECT_EQ(b->page(0), moved);
    EXPECT_FALSE(b->exchangePage(0, 2));
}

// Pages are taken out of their source order and alternate between two sources, so writing source
// by source would give a different sequence.
TEST(SmartPDFDocument, WritesPagesOfSeveralSourcesInOrder) {
    auto a = parse(fixtures::textPdf({"ALPHA", "BETA"}));
    auto b = parse(fixtures::textPdf({"GAMMA"}, 300, 400));
    SmartPDFDocument mixed;
    mixed.insertPage(a->page(1), 0);
    mixed.insertPage(b->page(0), 1);
    mixed.insertPage(a->page(0), 2);
    auto back = parse(mixed.dataRepresentation());
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->pageCount(), 3);
    EXPECT_EQ(trimmedText(back->page(0)), "BETA");
    EXPECT_EQ(trimmedText(back->page(1)), "GAMMA");
    EXPECT_EQ(trimmedText(back->page(2)), "ALPHA");
    // The size belongs to the one page from b; it shows that a page keeps its own box among pages
    // of another source.
    EXPECT_EQ(back->page(1)->boundsForBox(Platform::PDFDisplayBox::MediaBox),
              QRectF(0, 0, 300, 400));
}

// An image used by three pages has to be written once, or files with shared images would grow with
// each page.
TEST(SmartPDFDocument, WritesWhatPagesOfOneSourceShareOnce) {
    fixtures::PdfBuilder builder;
    fixtures::ImageSpec spec;
    spec.width = 64;
    spec.height = 64;
    spec.data = std::string(64 * 64 * 3, '\x7f');
    spec.filter = "/FlateDecode";
    QPDFObjectHandle image = builder.makeImage(spec);
    for (int i = 0; i < 3; ++i) {
        // Each page gets dictionaries of its own, so the image object is the only thing here that
        // the pages share on purpose.
        QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
        QPDFObjectHandle xobjects = QPDFObjectHandle::newDictionary();
        xobjects.replaceKey("/Im0", image);
        resources.replaceKey("/XObject", xobjects);
        builder.addPage(200, 200, "q 200 0 0 200 0 0 cm /Im0 Do Q", resources);
    }
    auto doc = parse(builder.bytes());
    ASSERT_NE(doc, nullptr);
    const QByteArray data = doc->dataRepresentation();
    QPDF written;
    written.processMemoryFile("written", data.constData(), size_t(data.size()));
    int images = 0;
    // Counts image streams among all objects of the output: copying page by page would give 3
    // instead of 1.
    for (QPDFObjectHandle object : written.getAllObjects())
        if (object.isStream() && object.getDict().getKey("/Subtype").isNameAndEquals("/Image"))
            ++images;
    EXPECT_EQ(images, 1);
    EXPECT_EQ(written.getAllPages().size(), 3u);
}

// One page object may stand at two positions. The writer must not skip the second as already
// written, or the page count would fall to 1.
TEST(SmartPDFDocument, TheSamePageTwiceIsWrittenTwice) {
    auto a = parse(fixtures::textPdf({"TWICE"}));
    SmartPDFDocument doc;
    doc.insertPage(a->page(0), 0);
    doc.insertPage(a->page(0), 1);
    auto back = parse(doc.dataRepresentation());
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->pageCount(), 2);
    EXPECT_EQ(trimmedText(back->page(1)), "TWICE");
}

TEST(SmartPDFDocument, RotationSurvivesWritingAndLeavesTheSourceAlone) {
    fixtures::PdfBuilder builder;
    builder.addTextPage("TURNED", 612, 792, 90);
    builder.addTextPage("PLAIN");
    auto doc = parse(builder.bytes());
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->page(0)->rotation(), 90);
    doc->page(1)->setRotation(-90);
    // Angles are brought into the range from 0 up to 360: -90 becomes 270, and 450 below becomes
    // 90.
    EXPECT_EQ(doc->page(1)->rotation(), 270);
    doc->page(0)->setRotation(450);
    EXPECT_EQ(doc->page(0)->rotation(), 90);
    auto back = parse(doc->dataRepresentation());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->page(0)->rotation(), 90);
    EXPECT_EQ(back->page(1)->rotation(), 270);
    EXPECT_EQ(trimmedText(back->page(0)), "TURNED");
}

// PDF pages may inherit these attributes from the page tree. A page moved into another document
// leaves that tree behind, so the values have to travel with it.
TEST(SmartPDFDocument, InheritedAttributesStayWithTheirPages) {
    // Media box, rotation and resources given by the page tree node only.
    fixtures::PdfBuilder builder;
    builder.addTextPage("INHERITED", 400, 500);
    QPDF& pdf = builder.pdf();
    QPDFObjectHandle page = pdf.getAllPages().at(0);
    QPDFObjectHandle root = pdf.getRoot().getKey("/Pages");
    // The values are copied to the tree node before the page loses them; after removeKey() there
    // would be nothing left to read.
    root.replaceKey("/MediaBox", page.getKey("/MediaBox"));
    root.replaceKey("/Resources", page.getKey("/Resources"));
    root.replaceKey("/Rotate", QPDFObjectHandle::newInteger(180));
    page.removeKey("/MediaBox");
    page.removeKey("/Resources");
    auto doc = parse(builder.bytes());
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->page(0)->rotation(), 180);
    EXPECT_EQ(doc->page(0)->boundsForBox(Platform::PDFDisplayBox::MediaBox),
              QRectF(0, 0, 400, 500));
    // The second document has a page tree of its own without these entries, so rotation and text
    // survive only if they were carried over with the page.
    SmartPDFDocument other;
    other.insertPage(doc->page(0), 0);
    auto back = parse(other.dataRepresentation());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->page(0)->rotation(), 180);
    EXPECT_EQ(trimmedText(back->page(0)), "INHERITED");
}

TEST(SmartPDFDocument, AttributesReadAsTextOrEmpty) {
    SmartPDFDocument empty;
    EXPECT_EQ(empty.title(), "");
    EXPECT_EQ(empty.author(), "");
    EXPECT_EQ(empty.creator(), "");
    EXPECT_EQ(empty.producer(), "");
    empty.setProducer("Quillo.app");
    // The four reads above must not create entries: only the producer that was set is counted.
    EXPECT_EQ(empty.documentAttributes().size(), 1);
    EXPECT_EQ(empty.producer(), "Quillo.app");

    // Mixes the value kinds a dictionary can hold: plain text, UTF-16 text led by the FEFF mark, a
    // date, a name and an array.
    auto doc = parse(pdfWithInfo(
        "<< /Title (A title) /Author <FEFF041F04430448043A0438043D> /Keywords (kept) "
        "/CreationDate (D:20240102030405+01'00') /Trapped /False /Custom [1 2] >>"));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->title(), "A title");
    EXPECT_EQ(doc->author(), QString::fromUtf8("Пушкин"));
    EXPECT_EQ(doc->creator(), "");
    EXPECT_EQ(doc->documentAttributes().value("CreationDate").typeId(), QMetaType::QDateTime);
    doc->setCreator("Quillo.app 1");
    const QVariantMap attributes = doc->documentAttributes();
    EXPECT_EQ(attributes.value("Keywords").toString(), "kept");
    // Six entries come from the file and Creator is the seventh, so the name and the array are
    // kept although they are not text.
    EXPECT_EQ(attributes.size(), 7);
    doc->setTitle("");
    // An empty title is a value like any other and does not remove the entry.
    EXPECT_TRUE(doc->documentAttributes().contains("Title"));
}

TEST(SmartPDFDocument, AttributesSurviveWriting) {
    auto doc = parse(pdfWithInfo(
        "<< /Title (T) /Subject (S) /CreationDate (D:20240102030405Z) /Trapped /True >>"));
    ASSERT_NE(doc, nullptr);
    // The dash and the accented letters lie outside ASCII, so this fails if text is written
    // without a suitable encoding.
    doc->setProducer(QString::fromUtf8("Quillo.app 0.1 – ünïcode"));
    doc->setCreator("Quillo.app 0.1");
    auto back = parse(doc->dataRepresentation());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->producer(), QString::fromUtf8("Quillo.app 0.1 – ünïcode"));
    EXPECT_EQ(back->creator(), "Quillo.app 0.1");
    EXPECT_EQ(back->title(), "T");
    const QVariantMap attributes = back->documentAttributes();
    EXPECT_EQ(attributes.value("Subject").toString(), "S");
    EXPECT_EQ(attributes.value("CreationDate").toDateTime(),
              QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5), QTimeZone::utc()));
    // /True is a PDF name, not a string; it is kept as raw syntax so that it is written back as a
    // name.
    EXPECT_EQ(attributes.value("Trapped").value<Platform::PDFRawValue>().syntax, "/True");
}

// No pages is a valid state, and the output must still be a complete PDF, since parse() refuses a
// bare header with an end marker.
TEST(SmartPDFDocument, EmptyDocumentWritesAndParses) {
    SmartPDFDocument doc;
    const QByteArray data = doc.dataRepresentation();
    ASSERT_FALSE(data.isEmpty());
    auto back = parse(data);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->pageCount(), 0);
}

TEST(SmartPDFPage, OneDocumentAndClone) {
    auto doc = parse(fixtures::textPdf({"CLONE ME"}));
    auto page = doc->page(0);
    // The id, text rotation and rotation are set first so that the checks on the clone can tell
    // what is carried over from what is left out.
    page->setId(QString("X"));
    page->setTextRotation(90);
    page->setRotation(180);
    auto one = page->oneDocument();
    ASSERT_EQ(one->pageCount(), 1);
    // The one-page document holds this page itself, not a copy, so later changes to the page show
    // there too.
    EXPECT_EQ(one->page(0), page);
    auto back = parse(one->dataRepresentation());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->smartPages().size(), 1u);

    auto copy = page->clone();
    ASSERT_NE(copy, page);
    EXPECT_EQ(copy->rotation(), 180);
    EXPECT_EQ(copy->textRotation(), 90);
    // The id stays with the original, as two pages answering to the same id could not be told
    // apart by it.
    EXPECT_FALSE(copy->id().has_value());
    EXPECT_EQ(trimmedText(copy), "CLONE ME");
}
