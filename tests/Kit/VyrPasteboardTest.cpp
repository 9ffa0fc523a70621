/*
 * Fills QMimeData objects the way a clipboard or a drag would and checks what VyrPasteboard passes
 * to its delegate. The table of cases fixes which format wins when several are present, and the
 * recording delegate notes each call so that number, order and arguments can be compared. Further
 * tests cover a delegate that refuses, a missing delegate, the list of supported types, and which
 * text counts as a web address.
 */
#include "Kit/VyrPasteboard.h"

#include <QBuffer>
#include <QImage>
#include <QMimeData>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// One call to the delegate. The same struct describes expected and recorded calls; a call with a
// URL has type 0 and no data.
struct Call {
    QString url;  // empty for data
    QByteArray data;
    unsigned type = 0;
    QString context;
};

class RecordingDelegate : public VyrPasteboardDelegate {
public:
    bool handlePasteboardDataFromURL(const QUrl& url, const QVariant& context) override {
        calls.push_back({url.toString(), {}, 0, context.toString()});
        return answer;
    }
    bool handlePasteboardData(const QByteArray& data, unsigned type, const QVariant& context) override {
        calls.push_back({{}, data, type, context.toString()});
        return answer;
    }
    // Returned from both handlers. Set to false it plays a delegate that refuses an item, which
    // makes the pasteboard try the next source.
    bool answer = true;
    std::vector<Call> calls;
};

// Builds the same picture each time, so the bytes put on the pasteboard by a case can be compared
// with those in its expected list.
QByteArray pngBytes() {
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    // The buffer writes into bytes directly, so the array must exist before it and holds the
    // encoded picture after the save.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

struct PasteCase {
    const char* name;
    // A function that fills the object, because QMimeData is a QObject and cannot be copied into a
    // parameter.
    std::function<void(QMimeData&)> fill;
    bool supported;
    // An empty list also means that handlePasteboard has to return false.
    std::vector<Call> expected;  // with answer true
};

class PasteboardCases : public ::testing::TestWithParam<PasteCase> {};

}  // namespace

TEST_P(PasteboardCases, ItemsReachTheDelegate) {
    const PasteCase& c = GetParam();
    QMimeData mime;
    c.fill(mime);
    // Declared before the pasteboard and so destroyed after it; the pasteboard is handed a plain
    // pointer to it.
    RecordingDelegate delegate;
    VyrPasteboard pasteboard;
    pasteboard.setDelegate(&delegate);
    // Asking about types must not reach the delegate: a call made here would be recorded too and
    // break the count checked below.
    EXPECT_EQ(pasteboard.containsSupportedType(&mime), c.supported);
    EXPECT_EQ(pasteboard.handlePasteboard(&mime), !c.expected.empty());
    // Fatal, because the loop indexes the recorded calls by the length of the expected list.
    ASSERT_EQ(delegate.calls.size(), c.expected.size());
    for (size_t i = 0; i < c.expected.size(); ++i) {
        EXPECT_EQ(delegate.calls[i].url, c.expected[i].url);
        EXPECT_EQ(delegate.calls[i].type, c.expected[i].type);
        EXPECT_EQ(delegate.calls[i].context, c.expected[i].context);
        // Null data in an expectation means the bytes are not compared. An empty but non-null
        // array would be compared.
        if (!c.expected[i].data.isNull()) {
            EXPECT_EQ(delegate.calls[i].data, c.expected[i].data);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    VyrPasteboardTest, PasteboardCases,
    ::testing::Values(
        PasteCase{"FileUrls",
                  [](QMimeData& m) {
                      // Two files give two calls, in the order of the list, and each carries the
                      // type text/uri-list as its context.
                      m.setUrls({QUrl::fromLocalFile("/tmp/a.pdf"), QUrl::fromLocalFile("/tmp/b.png")});
                  },
                  true,
                  {{"file:///tmp/a.pdf", {}, 0, "text/uri-list"},
                   {"file:///tmp/b.png", {}, 0, "text/uri-list"}}},
        PasteCase{"PdfData", [](QMimeData& m) { m.setData("application/pdf", "%PDF-1.4 x"); }, true,
                  {{{}, "%PDF-1.4 x", VyrPasteboardContentPDF, "application/pdf"}}},
        PasteCase{"PngData", [](QMimeData& m) { m.setData("image/png", pngBytes()); }, true,
                  {{{}, pngBytes(), VyrPasteboardContentPNG, "image/png"}}},
        PasteCase{"JpegData", [](QMimeData& m) { m.setData("image/jpeg", "jpegbytes"); }, true,
                  {{{}, "jpegbytes", VyrPasteboardContentJPEG, "image/jpeg"}}},
        PasteCase{"MailData", [](QMimeData& m) { m.setData("message/rfc822", "From: a\r\n\r\nhi"); },
                  true, {{{}, "From: a\r\n\r\nhi", VyrPasteboardContentMail, "message/rfc822"}}},
        PasteCase{"PdfForItsImages",
                  [](QMimeData& m) {
                      // Both formats hold the same bytes, but one call is expected: the special
                      // type takes precedence and application/pdf is not delivered as well.
                      m.setData(VyrPasteboard::kPDFImagesMimeType, "%PDF-1.4 y");
                      m.setData("application/pdf", "%PDF-1.4 y");
                  },
                  true,
                  {{{}, "%PDF-1.4 y", VyrPasteboardContentPDFImages, VyrPasteboard::kPDFImagesMimeType}}},
        // Data and a URL describing it: the data is the item.
        PasteCase{"DataBeforeUrl",
                  [](QMimeData& m) {
                      m.setData("image/png", pngBytes());
                      m.setUrls({QUrl("https://example.org/a.png")});
                  },
                  true, {{{}, pngBytes(), VyrPasteboardContentPNG, "image/png"}}},
        PasteCase{"QtImageObject",
                  [](QMimeData& m) {
                      // Qt stores an image object under application/x-qt-image. The delegate is to
                      // get it as PNG data, with the context still naming the original format; the
                      // bytes are left out of the comparison.
                      QImage image(2, 2, QImage::Format_RGB32);
                      image.fill(Qt::blue);
                      m.setImageData(image);
                  },
                  true, {{{}, {}, VyrPasteboardContentPNG, "application/x-qt-image"}}},
        // A web address copied from a browser's address bar.
        PasteCase{"TextThatIsAWebAddress",
                  [](QMimeData& m) { m.setText("  https://example.org/news?id=7\n"); },
                  true, {{"https://example.org/news?id=7", {}, 0, "text/plain"}}},
        PasteCase{"UrlsWinOverText",
                  [](QMimeData& m) {
                      // With a URL list present the text is not used, although it would qualify as
                      // a web address by itself.
                      m.setUrls({QUrl("https://example.org/a")});
                      m.setText("https://example.org/b");
                  },
                  true, {{"https://example.org/a", {}, 0, "text/uri-list"}}},
        PasteCase{"NothingSupported",
                  [](QMimeData& m) {
                      // Ordinary words and HTML are not items, so both the question and the
                      // handling answer no.
                      m.setText("just text");
                      m.setHtml("<b>html</b>");
                  },
                  false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A refusal does not end the handling: after the PDF data is turned down, the URL is offered. As
// that is refused too, the overall result is false, with two calls recorded in that order.
TEST(VyrPasteboardTest, RefusedDataFallsBackToTheUrls) {
    QMimeData mime;
    mime.setData("application/pdf", "%PDF");
    mime.setUrls({QUrl::fromLocalFile("/tmp/c.pdf")});
    RecordingDelegate delegate;
    delegate.answer = false;
    VyrPasteboard pasteboard;
    pasteboard.setDelegate(&delegate);
    EXPECT_FALSE(pasteboard.handlePasteboard(&mime));
    ASSERT_EQ(delegate.calls.size(), 2u);
    EXPECT_EQ(delegate.calls[0].type, unsigned(VyrPasteboardContentPDF));
    EXPECT_EQ(delegate.calls[1].url, "file:///tmp/c.pdf");
}

TEST(VyrPasteboardTest, WithoutDelegateNothingIsTaken) {
    QMimeData mime;
    mime.setData("application/pdf", "%PDF");
    VyrPasteboard pasteboard;
    // What the pasteboard contains is judged without a delegate; handing it over is what needs
    // one.
    EXPECT_TRUE(pasteboard.containsSupportedType(&mime));
    EXPECT_FALSE(pasteboard.handlePasteboard(&mime));
    EXPECT_FALSE(pasteboard.handlePasteboard(nullptr));
}

TEST(VyrPasteboardTest, SupportedTypesCoverEveryKind) {
    const QStringList types = VyrPasteboard::supportedTypes();
    for (const char* type : {"text/uri-list", "application/pdf", "image/png", "image/jpeg",
                             "message/rfc822", VyrPasteboard::kPDFImagesMimeType})
        EXPECT_TRUE(types.contains(type)) << type;
    // Plain text is missing from the list because its type does not settle the matter: it is taken
    // when its content is a web address and refused otherwise, as the cases above show.
    EXPECT_FALSE(types.contains("text/plain"));
}

TEST(VyrPasteboardTest, OnlyTextThatIsOneWebAddressIsAnAddress) {
    for (const char* text : {"http://example.org", "https://example.org/a/b?c=d#e",
                             " https://example.org/x \n", "HTTPS://EXAMPLE.ORG/"})
        EXPECT_TRUE(VyrPasteboard::webAddress(QString::fromLatin1(text))) << text;
    for (const char* text : {"", "example.org", "see https://example.org", "https://a.org https://b.org",
                             "file:///etc/passwd", "ftp://example.org/f", "javascript:alert(1)",
                             "https://", "mailto:ada@example.org"})
        EXPECT_FALSE(VyrPasteboard::webAddress(QString::fromLatin1(text))) << text;
}
