/*
 * Feeds the controller PDFs, images, files, web addresses, clipboard content and broken data, and
 * checks the pages, tasks and messages that come of them. Input is sorted by its kind, and what is
 * accepted becomes a queued import followed by a Summarize barrier, so the tests call finish()
 * before they look at pages. The recording controller tells which tasks were scheduled, which page
 * was to be shown and which pages were given to recognition. Web imports are checked as scheduled,
 * without waiting for a page to load.
 */
#include "PasteboardTestSupport.h"

#include "Kit/VyrPasteboard.h"
#include "PDFAndThumbnails/PDFView/SmartPDFView.h"
#include "support/ImageFiles.h"

#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>

#include <functional>

using namespace pasteboardtest;
using fixtures::drainEvents;
namespace Key = Platform::SettingsKey;

namespace {

// The default size serves where only the kind of data matters; hugePngHeader() asks for 2 x 2,
// since it writes other sizes over it anyway.
QByteArray pngBytes(int width = 30, int height = 20) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(20, 120, 200));
    return fixtures::qtEncoded(image, "png");
}

// The CRC-32 that PNG chunks carry, worked out bit by bit: the register starts with all bits set,
// takes the lowest bit first and is inverted at the end.
quint32 crc32(const QByteArray& bytes) {
    quint32 crc = 0xffffffffu;
    for (char c : bytes) {
        // Without the cast a byte such as 0x89 would be sign-extended where char is signed, and
        // would change the upper 24 bits as well.
        crc ^= quint8(c);
        // The low bit becomes a mask: 0 - 1 gives all ones and mixes the polynomial in, 0 - 0
        // gives zero and leaves just the shift.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Overwrites four bytes, the highest first, so the array must already reach to at + 3. 60000 is
// 0xEA60 and is stored as 00 00 EA 60.
void putBigEndian(QByteArray& bytes, qsizetype at, quint32 value) {
    for (int b = 0; b < 4; ++b) bytes[at + b] = char((value >> (24 - 8 * b)) & 0xff);
}

// A PNG whose header claims 60000 x 60000 pixels: far more than the decoder takes.
QByteArray hugePngHeader() {
    QByteArray png = pngBytes(2, 2);
    // Offset of the chunk's name, from which the others are counted: 4 bytes of name, the width at
    // +4, the height at +8, five fields of one byte at +12 to +16, and the checksum at +17.
    const qsizetype type = png.indexOf("IHDR");
    putBigEndian(png, type + 4, 60000);
    putBigEndian(png, type + 8, 60000);
    // The checksum covers the name and 13 bytes of data, 17 in all, so it is worked out after both
    // sizes are in place. With the old one the header would count as damaged and not as too large.
    putBigEndian(png, type + 17, crc32(png.mid(type, 17)));
    return png;
}

}  // namespace

// Three pages with one of text: appended in order, the first shown, each stamped with the
// chosen mode, recognition for the two without text.
TEST_F(PasteboardTest, PDFPagesAreAppendedStampedAndRecognised) {
    // Takes index 0, so the three pages of the PDF come in at 1 to 3, the typed one in the middle
    // at 2.
    addExistingPage();
    defaults().setString(QStringLiteral("medium"), QString::fromLatin1(Key::SqueezeMode));
    controller->addFromPDF(SmartPDFDocument::initWithData(scansAroundATextPage()));
    finish();

    ASSERT_EQ(pageCount(), 4);
    EXPECT_TRUE(pageText(2).contains("Typed page between two scans"));
    // The view is sent to one page only, the first new one, although three were added.
    EXPECT_EQ(controller->shownPages(), std::vector<qint64>{1});
    const auto records = manager->pagesMeta();
    for (int i = 1; i < 4; ++i) {
        ASSERT_TRUE(records[size_t(i)].squeeze) << i;
        EXPECT_EQ(records[size_t(i)].squeeze->id(), "medium");
    }
    EXPECT_FALSE(records[0].squeeze);  // the page that was there is left alone
    // The typed page at index 2 is left out, since it has text already.
    EXPECT_EQ(controller->ocrIds(), (QStringList{records[1].id(), records[3].id()}));
    // The leading bar marks a barrier task; the three pages share one import and one barrier.
    EXPECT_EQ(controller->titles(), (QStringList{"Add PDF Pages", "|Summarize"}));
    EXPECT_TRUE(log->contains("Add 3 pages from PDF"));
}

// In a shown window the view goes to the first of the new pages.
TEST(PasteboardControllerView, GoesToTheFirstNewPage) {
    auto manager = std::make_shared<SmartPDFDocumentManager>();
    manager->insertDocument(SmartPDFDocument::initWithData(fixtures::textPdf({"old 1", "old 2"})));
    PasteboardController controller(manager);
    controller.resize(800, 600);
    controller.show();
    drainEvents();
    ASSERT_EQ(controller.pdfView()->currentPageIndex(), 0);
    controller.addFromPDF(SmartPDFDocument::initWithData(fixtures::textPdf({"new 1", "new 2", "new 3"})));
    controller.waitUntilAllTasksAreFinished();
    drainEvents();
    EXPECT_EQ(controller.pdfView()->pageCount(), 5);
    // The old pages hold 0 and 1, so the first new page has index 2, not the index of the last one
    // added.
    EXPECT_EQ(controller.pdfView()->currentPageIndex(), 2);
}

TEST_F(PasteboardTest, EmptyPDFAddsNothing) {
    addExistingPage();
    auto empty = SmartPDFDocument::initWithData(fixtures::emptyPdf());
    // Makes sure that the data can be read, so that the case tested is a PDF without pages and not
    // a broken one.
    ASSERT_TRUE(empty);
    controller->addFromPDF(empty);
    finish();
    EXPECT_EQ(pageCount(), 1);
    EXPECT_TRUE(controller->shownPages().empty());
    EXPECT_TRUE(controller->ocrIds().isEmpty());
}

// Without a mode, or with one the list lacks, the page is still built again from its record.
TEST_F(PasteboardTest, NoOrUnknownModeBuildsWithoutCompression) {
    // The absent setting has to come first: the second round stores a mode and does not remove it
    // again.
    for (const std::optional<QString>& setting : {std::optional<QString>(), std::optional<QString>("no-such-mode")}) {
        SCOPED_TRACE(setting.value_or("absent").toStdString());
        if (setting) defaults().setString(*setting, QString::fromLatin1(Key::SqueezeMode));
        // The document grows by one page in each round, so the count before the import is the
        // index of the new page.
        const int before = pageCount();
        controller->addFromPDF(SmartPDFDocument::initWithData(fixtures::textPdf({"plain page"})));
        finish();
        ASSERT_EQ(pageCount(), before + 1);
        const SmartPDFPageMeta record = manager->pagesMeta().back();
        EXPECT_FALSE(record.squeeze);
        // Rebuilt: the page shown is not the original page object any more.
        EXPECT_NE(manager->page(before).get(), record.originalPage.get());
        EXPECT_TRUE(pageText(before).contains("plain page"));
    }
}

TEST_F(PasteboardTest, ImageBecomesAStampedPageWithRecognition) {
    defaults().setString(QStringLiteral("strong"), QString::fromLatin1(Key::SqueezeMode));
    auto image = Platform::Image::fromData(pngBytes());
    ASSERT_TRUE(image);
    controller->addFromImageWithImage(*image);
    finish();
    ASSERT_EQ(pageCount(), 1);
    const SmartPDFPageMeta record = manager->pagesMeta().front();
    // The record keeps the image itself next to the chosen mode.
    EXPECT_TRUE(record.originalImage);
    ASSERT_TRUE(record.squeeze);
    EXPECT_EQ(record.squeeze->id(), "strong");
    EXPECT_EQ(controller->ocrIds(), QStringList{record.id()});
    EXPECT_EQ(controller->shownPages(), std::vector<qint64>{0});
    EXPECT_EQ(controller->titles(), (QStringList{"Add Image", "|Summarize"}));
}

namespace {

// One call of handlePasteboardData() and what must come of it. An answer of true means that the
// data was taken on, not that it gave pages: UnreadablePDF expects true with an empty imagePages.
struct DataCase {
    const char* name;
    unsigned type;
    // A function, so that the bytes are built when the case runs and not while the parameters are
    // being set up.
    std::function<QByteArray()> data;
    bool answer;
    std::vector<bool> imagePages;  // each page added: made from an image
};

// PasteboardTest is a test fixture already, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second ::testing::Test base.
class TypedData : public PasteboardTest, public ::testing::WithParamInterface<DataCase> {};

}  // namespace

TEST_P(TypedData, IsSortedByItsContentType) {
    const DataCase& c = GetParam();
    EXPECT_EQ(controller->handlePasteboardData(c.data(), c.type, QStringLiteral("application/x-test")),
              c.answer);
    finish();
    // Has to stop the test on a mismatch, because the loop below uses the index of a record in
    // imagePages as well.
    ASSERT_EQ(pageCount(), int(c.imagePages.size()));
    const auto records = manager->pagesMeta();
    for (size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(records[i].originalImage.has_value(), c.imagePages[i]) << i;
    // A refused type must leave no task behind, and the log gives the type and the length of the
    // data.
    if (!c.answer) {
        EXPECT_TRUE(controller->titles().isEmpty());
        EXPECT_TRUE(log->contains(QStringLiteral("Cannot handle pasteboard type application/x-test. data={length = %1}")
                                      .arg(c.data().size())))
            << warningsText().toStdString();
    }
}

// Types 0 and 8 are given a readable PDF, so it is the type alone that gets them refused. The PNG
// under the JPEG type shows the reverse: among images the data may differ from the type named.
INSTANTIATE_TEST_SUITE_P(
    PasteboardController, TypedData,
    ::testing::Values(DataCase{"PDF", 1, [] { return fixtures::textPdf({"a", "b"}); }, true, {false, false}},
                      DataCase{"PDFWithScans", 1, scansAroundATextPage, true, {false, false, false}},
                      DataCase{"UnreadablePDF", 1, [] { return QByteArray("%PDF-1.7 broken"); }, true, {}},
                      // Type 7 wants the pages' images: the scans come in as image pages, the
                      // page without one as itself.
                      DataCase{"PDFForItsImages", 7, scansAroundATextPage, true, {true, false, true}},
                      DataCase{"PNG", 2, [] { return pngBytes(); }, true, {true}},
                      DataCase{"JPEGTypeButPNGData", 3, [] { return pngBytes(); }, true, {true}},
                      DataCase{"TypeZero", 0, [] { return fixtures::textPdf({"a"}); }, false, {}},
                      DataCase{"TypeEight", 8, [] { return fixtures::textPdf({"a"}); }, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Content decides: a PDF named .jpg is a PDF, a PNG named .pdf an image.
TEST_F(PasteboardTest, FilesAreSortedByContent) {
    EXPECT_TRUE(controller->addFromURL(fileUrl("scan.jpg", fixtures::textPdf({"named like a photo"}))));
    finish();
    ASSERT_EQ(pageCount(), 1);
    EXPECT_TRUE(pageText(0).contains("named like a photo"));

    EXPECT_TRUE(controller->addFromURL(fileUrl("picture.pdf", pngBytes())));
    finish();
    ASSERT_EQ(pageCount(), 2);
    // Had the name decided, this would have been read as a PDF and failed; the titles below show
    // which import each file got.
    EXPECT_TRUE(manager->pagesMeta().back().originalImage);
    EXPECT_EQ(controller->titles(), (QStringList{"Add PDF Pages", "|Summarize", "Add Image", "|Summarize"}));
}

TEST_F(PasteboardTest, WebAddressIsAWebPageImport) {
    // Scheduled and true at once, whatever the page later gives.
    EXPECT_TRUE(controller->addFromURL(QUrl("http://127.0.0.1:9/unreachable")));
    // There is no finish() here: the schedule is what counts, and the address need not answer.
    EXPECT_EQ(controller->titles(), (QStringList{"Webpage Import", "|Summarize"}));
}

TEST_F(PasteboardTest, FileOfNoAcceptedKindIsRefused) {
    addExistingPage();
    // In turn a file of the wrong kind, a missing file, a folder and an empty URL. The refusal is
    // the return value itself, before anything is queued.
    EXPECT_FALSE(controller->addFromURL(fileUrl("notes.txt", "Shopping list: bread, milk\n")));
    EXPECT_FALSE(controller->addFromURL(QUrl::fromLocalFile(folder.filePath("missing.pdf"))));
    EXPECT_FALSE(controller->addFromURL(QUrl::fromLocalFile(folder.path())));
    EXPECT_FALSE(controller->addFromURL(QUrl()));
    finish();
    EXPECT_TRUE(controller->titles().isEmpty());
    EXPECT_EQ(pageCount(), 1);
}

// A link file from the dialog stands for the page it points to.
TEST_F(PasteboardTest, LinkFileImportsItsPage) {
    EXPECT_TRUE(controller->addFromURL(
        fileUrl("news.desktop", "[Desktop Entry]\nType=Link\nName=News\nURL=http://127.0.0.1:9/news\n")));
    EXPECT_TRUE(log->contains("Schedule add website contents from http://127.0.0.1:9/news"));
    // The ending .desktop is not enough: an entry that starts a program points to no page and is
    // refused.
    EXPECT_FALSE(controller->addFromURL(fileUrl("app.desktop", "[Desktop Entry]\nType=Application\nExec=true\n")));
}

// Four files chosen at once: one task and one barrier each, in the dialog's order.
TEST_F(PasteboardTest, FilesFromTheDialogInTheirOrder) {
    const QStringList names{"one.pdf", "two.png", "three.txt", "four.pdf"};
    file(names[0], fixtures::textPdf({"first file"}));
    file(names[1], pngBytes());
    file(names[2], "not pages");
    file(names[3], fixtures::textPdf({"fourth file"}));
    controller->show();
    drainEvents();
    controller->doAddFromFiles();
    QFileDialog* dialog = controller->addFromFilesDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFiles);
    EXPECT_EQ(dialog->windowTitle(), "Add Pages from Files");
    dialog->setDirectory(folder.path());
    // Qt's file dialog reads several names from one string if each is in quotes, as when typed
    // into its name field; their order here is the order the test expects.
    dialog->selectFile(QStringLiteral("\"one.pdf\" \"two.png\" \"three.txt\" \"four.pdf\""));
    // accept() is protected in QFileDialog but public in QDialog, so it is called through the
    // base; being virtual, it still runs the file dialog's own version.
    static_cast<QDialog*>(dialog)->accept();
    finish();

    // Four files but three imports: three.txt is refused before a task is made for it.
    EXPECT_EQ(controller->titles(), (QStringList{"Add PDF Pages", "|Summarize", "Add Image", "|Summarize",
                                                 "Add PDF Pages", "|Summarize"}));
    std::vector<int> order;
    for (const QString& name : names)
        order.push_back(log->indexOf(VyrLogLevelInfo, "Add from URL " + QUrl::fromLocalFile(folder.filePath(name)).toString()));
    // In a sorted list the first position is the smallest, so if it is not negative all four log
    // lines were found.
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()) && order.front() >= 0);
    EXPECT_EQ(pageCount(), 3);
    // Once it has been accepted, the controller no longer gives out the dialog.
    EXPECT_FALSE(controller->addFromFilesDialog());
    // The file of no kind was named in the status row.
    EXPECT_TRUE(controller->statusMessage().contains("three.txt"));
}

TEST_F(PasteboardTest, CancelledDialogAddsNothing) {
    controller->doAddFromFiles();
    ASSERT_TRUE(controller->addFromFilesDialog());
    // The dialog is asked for again rather than kept in a variable, as rejecting it ends its use.
    controller->addFromFilesDialog()->reject();
    finish();
    EXPECT_TRUE(controller->titles().isEmpty());
}

// Paste takes the clipboard through the window's pasteboard reader: image data, and text
// that is a web address.
TEST_F(PasteboardTest, PasteTakesTheClipboard) {
    // Made with new and not deleted here, because the clipboard takes ownership in setMimeData().
    auto* mime = new QMimeData;
    mime->setData("image/png", pngBytes());
    QGuiApplication::clipboard()->setMimeData(mime);
    controller->paste();
    finish();
    EXPECT_EQ(pageCount(), 1);
    EXPECT_TRUE(log->contains("Manual paste"));

    // Set as plain text, so the address has to be recognised from the words themselves.
    QGuiApplication::clipboard()->setText("https://127.0.0.1:9/copied-from-the-address-bar");
    controller->paste();
    EXPECT_TRUE(log->contains("Schedule add website contents from https://127.0.0.1:9/copied-from-the-address-bar"));
    // The clipboard is shared by the whole process, so the address is not left there for later
    // tests.
    QGuiApplication::clipboard()->clear();
}

namespace {

// One input that must fail. `add` gets the fixture to make its files with and the controller to
// hand them to; `reason` is a part of the text expected both in the status row and in the log.
struct BadInput {
    const char* name;
    std::function<void(PasteboardTest&, RecordingController&)> add;
    const char* reason;
};

class BadInputs : public PasteboardTest, public ::testing::WithParamInterface<BadInput> {};

}  // namespace

// Bad input adds nothing, keeps what is there, says so once in the status row and gives its
// reason in the log.
TEST_P(BadInputs, AddNothingAndSaySoOnce) {
    const BadInput& c = GetParam();
    addExistingPage();
    // Kept to show that the failure leaves the existing page's text alone, not just the number of
    // pages.
    const QString before = pageText(0);
    c.add(*this, *controller);
    // Some inputs are refused inside the call and others fail later in their task, so the queue
    // has to be empty before the message is read.
    finish();
    EXPECT_EQ(pageCount(), 1);
    EXPECT_EQ(pageText(0), before);
    EXPECT_TRUE(controller->ocrIds().isEmpty());
    const QString message = controller->statusMessage();
    EXPECT_TRUE(message.contains(QString::fromLatin1(c.reason))) << message.toStdString();
    EXPECT_FALSE(controller->statusMessageLabel()->isHidden());
    EXPECT_TRUE(warningsText().contains(QString::fromLatin1(c.reason))) << warningsText().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    PasteboardController, BadInputs,
    ::testing::Values(
        BadInput{"UnreadableImage",
                 [](PasteboardTest& t, RecordingController& c) {
                     // 40 bytes keep the signature (8) and the whole header chunk (25) and break
                     // off 7 bytes later, so the data still looks like a PNG but holds no picture.
                     c.addFromURL(t.fileUrl("broken.png", pngBytes().left(40)));
                 },
                 "not a readable image"},
        BadInput{"HugeImage",
                 [](PasteboardTest& t, RecordingController& c) { c.addFromURL(t.fileUrl("huge.png", hugePngHeader())); },
                 "the image is too large"},
        BadInput{"UnreadablePDF",
                 [](PasteboardTest& t, RecordingController& c) {
                     // Starts like a PDF, so it gets past the sorting and fails when it is read.
                     c.addFromURL(t.fileUrl("broken.pdf", "%PDF-1.4\n1 0 obj garbage"));
                 },
                 "not a readable PDF"},
        BadInput{"PDFWithoutPages",
                 [](PasteboardTest& t, RecordingController& c) { c.addFromURL(t.fileUrl("empty.pdf", fixtures::emptyPdf())); },
                 "the PDF has no pages"},
        BadInput{"UnreadableMail",
                 [](PasteboardTest& t, RecordingController& c) {
                     c.addFromURL(t.fileUrl("letter.eml", QByteArray("\x01\x02\x03 binary, no headers")));
                 },
                 "not a mail message"},
        BadInput{"MailData",
                 [](PasteboardTest&, RecordingController& c) {
                     // Mail handed over as data, without a file or a name, must give the same
                     // reason as a broken mail file.
                     c.handlePasteboardData(QByteArray("no headers here"), VyrPasteboardContentMail, QVariant());
                 },
                 "not a mail message"},
        BadInput{"EmptyFile",
                 [](PasteboardTest& t, RecordingController& c) { c.addFromURL(t.fileUrl("scan.png", {})); },
                 "the file is empty"},
        BadInput{"ZeroByteDrop",
                 [](PasteboardTest&, RecordingController& c) {
                     // Gone when this lambda returns, before finish() runs, so the refusal has to
                     // be settled within the call.
                     QMimeData mime;
                     mime.setData("application/pdf", QByteArray());
                     // The format is offered but has no bytes, and naming a type alone must not
                     // count as something to add.
                     EXPECT_FALSE(c.importPasteboard(&mime));
                 },
                 "nothing in it can be added"},
        BadInput{"TextFile",
                 [](PasteboardTest& t, RecordingController& c) { c.addFromURL(t.fileUrl("notes.txt", "words")); },
                 "not a PDF, image or mail file"}),
    [](const auto& info) { return std::string(info.param.name); });

// Many bad files at once give one message that counts them.
TEST_F(PasteboardTest, SeveralFailuresShareOneMessage) {
    // Three failures with no finish() between them, so they end up in one message. A single
    // failure names its reason, as in the cases above; here the count takes its place and the
    // reasons are left to the log.
    for (int i = 0; i < 3; ++i) controller->addFromURL(fileUrl(QString("broken%1.png").arg(i), "\x89PNG"));
    finish();
    EXPECT_EQ(controller->statusMessage(), "3 inputs could not be added; the log has the reasons");
    EXPECT_EQ(pageCount(), 0);
}
