/*
 * Feeds raw message bytes to VyrMail and checks the subject and the single HTML document that come
 * back, or that nothing comes back. The parameterised cases each name a fixture message with
 * strings that must or must not turn up, and visibleText reduces the HTML to what a reader sees
 * before the comparison. Separate tests cover inline images, a message without text, data that is
 * no mail, and the length line in front of an emlx message.
 */
#include "Kit/Mail/VyrMail.h"

#include "support/MailFixtures.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>

namespace {

namespace mail = fixtures::mail;

// The text a reader sees, without tags and with the HTML entities of the fixtures resolved.
QString visibleText(const QString& html) {
    QString text = html;
    // Style blocks have to go before the tags do: with the tags stripped first, the CSS rules
    // between them would stay behind as if they were text of the letter.
    text.remove(QRegularExpression(QStringLiteral("<style>.*</style>"),
                                   QRegularExpression::DotMatchesEverythingOption));
    // Tags are removed while the entities are still encoded. The other way round, "&lt;and&gt;"
    // would first become "<and>" and then be deleted as a tag.
    text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    // The ampersand comes last so that nothing is decoded twice: "&amp;lt;" ends as "&lt;", the
    // text that was written, and not as "<".
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

struct BodyCase {
    const char* name;
    // A function instead of finished bytes, so the fixture is built when its test runs and not
    // while the suite is being registered.
    std::function<QByteArray()> message;
    std::vector<QString> shown;      // in the visible text of bodyHTML
    std::vector<QString> notShown;   // neither in the visible text nor in the markup
    QString subject;
};

class MailBodies : public ::testing::TestWithParam<BodyCase> {};

}  // namespace

TEST_P(MailBodies, BodyAndHeadersBecomeOneHTMLDocument) {
    const BodyCase& c = GetParam();
    auto parsed = VyrMail::initWithData(c.message());
    // The fatal checks stop the test here, since the lines below dereference both the message and
    // its body.
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->subject(), c.subject);
    ASSERT_TRUE(parsed->bodyHTML());
    const QString html = *parsed->bodyHTML();
    const QString text = visibleText(html);
    for (const QString& s : c.shown) EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << html.toStdString();
    // Searched in the raw HTML, because visibleText would strip an unescaped "<and>" as a tag and
    // so hide the very mistake the PlainText case looks for.
    for (const QString& s : c.notShown) EXPECT_FALSE(html.contains(s)) << s.toStdString();
    // The headers stand above the body.
    const qsizetype subjectAt = text.indexOf(c.subject);
    ASSERT_GE(subjectAt, 0);
    // The first entry of shown must therefore be text of the body, and the list may not be empty.
    // The check for a subject position of at least 0 comes first because a missing subject gives
    // -1, which would pass this comparison.
    EXPECT_LT(subjectAt, text.indexOf(c.shown.front()));
}

// The lambda at the end turns the name of a case into the last part of the test name, so names
// must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MailBodies,
    ::testing::Values(
        BodyCase{"Html",
                 mail::htmlMessage,
                 {"The Analytical Engine weaves algebraic patterns.",
                  "Ada Lovelace <ada@example.org>", "Charles Babbage <charles@example.org>",
                  "From:", "To:", "Date:", "Subject:", "2024"},
                 {},
                 "Notes on the engine"},
        // Markup characters of a plain-text letter are text, not markup.
        BodyCase{"PlainText",
                 mail::plainMessage,
                 {"Numbers <and> symbols & operations.", "Second line of the letter."},
                 {"<and>"},
                 "Plain words"},
        BodyCase{"AlternativeTakesHtml",
                 mail::alternativeMessage,
                 {"Rich version of the letter"},
                 {"Plain version"},
                 "Both kinds"},
        BodyCase{"Latin1",
                 mail::latin1Message,
                 {QString::fromUtf8("Schöne Grüße und vielen Dank für die Zahlen."),
                  QString::fromUtf8("Jürgen Müller")},
                 {},
                 QString::fromUtf8("Grüße aus Köln")},
        BodyCase{"Koi8",
                 mail::koi8Message,
                 {QString::fromUtf8("Привет мир")},
                 {},
                 "Privet"},
        // The byte-count line and the property list of Apple Mail's file are not the message.
        BodyCase{"Emlx",
                 [] { return mail::emlx(mail::plainMessage()); },
                 {"Numbers <and> symbols & operations."},
                 {"PLIST-ONLY-TEXT", "plist"},
                 "Plain words"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VyrMail, InlineImagesBecomeDataUrls) {
    auto parsed = VyrMail::initWithData(mail::relatedMessage());
    ASSERT_TRUE(parsed && parsed->bodyHTML());
    const QString html = *parsed->bodyHTML();
    EXPECT_FALSE(html.contains(QStringLiteral("cid:"))) << html.toStdString();
    // The group captures the base64 payload. It is decoded back to pixels below, so the size of 40
    // by 30 and the colour at (5, 5) show that the right picture was embedded, not just some data
    // URL.
    const QRegularExpression dataUrl(QStringLiteral("src=\"data:image/png;base64,([A-Za-z0-9+/=]+)\""));
    const auto match = dataUrl.match(html);
    ASSERT_TRUE(match.hasMatch());
    const QImage image = QImage::fromData(QByteArray::fromBase64(match.captured(1).toLatin1()));
    EXPECT_EQ(image.size(), QSize(40, 30));
    EXPECT_EQ(image.pixelColor(5, 5), QColor(200, 30, 30));
    EXPECT_TRUE(visibleText(html).contains(QStringLiteral("Diagram of the mill")));
}

// Parsing and having a body are separate results: this message yields an object with a subject
// while its bodyHTML stays empty, so callers must test both.
TEST(VyrMail, MessageWithoutTextHasNoBody) {
    auto parsed = VyrMail::initWithData(mail::attachmentOnlyMessage());
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->subject(), QStringLiteral("Only a file"));
    EXPECT_FALSE(parsed->bodyHTML());
}

TEST(VyrMail, DataThatIsNoMailGivesNone) {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const QByteArray png = QByteArray::fromBase64(mail::pngBase64(image));
    // The second sample is the end of a header block with no header before it; the others hold no
    // header line either.
    for (const QByteArray& data : {QByteArray(), QByteArray("\r\n\r\n"), png,
                                   QByteArray("just a line of words, no headers\n"),
                                   QByteArray("%PDF-1.4\n1 0 obj << >> endobj\n")})
        EXPECT_FALSE(VyrMail::initWithData(data)) << data.left(20).toStdString();
}

TEST(VyrMail, EmlxLengthLineIsReadOnlyWhenItIsOne) {
    const QByteArray message = mail::plainMessage();
    EXPECT_EQ(VyrMail::messageBytes(mail::emlx(message)), message);
    // A count larger than what follows takes what there is.
    EXPECT_EQ(VyrMail::messageBytes("999\nFrom: a@b\r\n"), QByteArray("From: a@b\r\n"));
    // A message whose first line is a header stays whole.
    EXPECT_EQ(VyrMail::messageBytes(message), message);
    // A negative number does not count as a length, so its line stays part of the returned bytes.
    EXPECT_EQ(VyrMail::messageBytes("-5\nx"), QByteArray("-5\nx"));
}
