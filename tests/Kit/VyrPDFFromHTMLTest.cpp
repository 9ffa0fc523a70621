/*
 * Prints web pages and mail bodies to PDF through VyrPDFFromHTML and reads the result back for
 * text, images and page size. Most tests go through onWorker, which runs the conversion on a
 * second thread while the main thread serves events, and a local HTTP server supplies pages and
 * counts the requests. Failures are observed on two sides: no data is returned, and a warning
 * reaches the probe that the fixture registers with the shared log.
 */
#include "Kit/HTML/VyrPDFFromHTML.h"
#include "Kit/Mail/VyrMail.h"
#include "Kit/VyrLog.h"
#include "Kit/VyrLogHandler.h"

#include "support/HttpTestServer.h"
#include "support/MailFixtures.h"
#include "support/PopplerTools.h"
#include "support/PumpEvents.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace {

namespace mail = fixtures::mail;
using fixtures::HttpTestServer;

// Keeps the text of warnings and drops messages of other levels. Conversions run on a worker
// thread while the main thread serves events, so the list is guarded for messages from either.
class WarningProbe : public VyrLogHandler {
public:
    void logLevel(unsigned level, const char*, const char*, unsigned, int,
                  const QString& message) override {
        if (level != VyrLogLevelWarning) return;
        std::lock_guard lock(mutex_);
        warnings_.push_back(message);
    }
    QStringList warnings() const {
        // The list is copied under the lock, so the caller's copy does not change when further
        // messages arrive.
        std::lock_guard lock(mutex_);
        return warnings_;
    }

private:
    mutable std::mutex mutex_;
    QStringList warnings_;
};

// WebEngine's sandbox cannot start as root; the test environment turns it off.
class PDFFromHTML : public ::testing::Test {
protected:
    void SetUp() override {
        // GoogleTest still calls TearDown after a skip in SetUp, so removeLogHandler is then asked
        // to remove a probe that was not added.
        if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
            GTEST_SKIP() << "as root WebEngine needs QTWEBENGINE_DISABLE_SANDBOX=1 (ctest sets it)";
        VyrLog::sharedObject().addLogHandler(probe);
    }
    // The log object is shared by the whole process; a probe left registered would go on
    // collecting in later tests.
    void TearDown() override { VyrLog::sharedObject().removeLogHandler(probe.get()); }

    // The conversion as the task queue runs it: on a worker thread, the main thread serving
    // events meanwhile.
    static std::optional<QByteArray> onWorker(const std::function<std::optional<QByteArray>()>& work) {
        // The worker writes this before it sets done, and it is read after the join, so it needs
        // no lock of its own.
        std::optional<QByteArray> result;
        std::atomic<bool> done{false};
        std::thread worker([&] {
            result = work();
            done = true;
        });
        const bool finished = fixtures::pumpEventsUntil([&] { return done.load(); }, 120000);
        // The join must come before this function returns: the worker uses its local variables,
        // and destroying a thread that is still joinable ends the process.
        worker.join();
        EXPECT_TRUE(finished);
        return result;
    }

    // GoogleTest builds a new fixture object for each test, so each one starts with an empty list
    // of warnings.
    std::shared_ptr<WarningProbe> probe = std::make_shared<WarningProbe>();
};

// A missing PDF and one whose text cannot be read both give an empty string, so a following
// contains check fails instead of dereferencing nothing.
QString pdfText(const std::optional<QByteArray>& pdf) {
    if (!pdf) return {};
    return fixtures::pdfText(*pdf).value_or(QString());
}

// Random pixels hardly compress, so the PNG stays near three bytes per pixel. A side of 900 gives
// about 900 * 900 * 3 = 2,430,000 bytes, or some 3,240,000 characters of base64.
QByteArray noisePngBase64(int side) {
    QImage image(side, side, QImage::Format_RGB32);
    auto* random = QRandomGenerator::global();
    // Format_RGB32 expects the top byte of a pixel to be 0xff, which the random value alone would
    // not guarantee.
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) image.setPixel(x, y, random->generate() | 0xff000000u);
    return mail::pngBase64(image);
}

}  // namespace

// Uses no fixture, as computing a page layout needs no WebEngine; it therefore also runs where the
// PDFFromHTML tests are skipped.
TEST(PDFFromHTMLPaper, FollowsTheLocale) {
    struct Case {
        const char* locale;
        QPageSize::PageSizeId paper;
    };
    for (const Case& c : {Case{"en_US", QPageSize::Letter}, Case{"en_CA", QPageSize::Letter},
                          Case{"es_MX", QPageSize::Letter}, Case{"de_DE", QPageSize::A4},
                          Case{"en_GB", QPageSize::A4}, Case{"ja_JP", QPageSize::A4}}) {
        const QPageLayout layout = VyrPDFFromHTML::pageLayout(QLocale(QString::fromLatin1(c.locale)));
        EXPECT_EQ(layout.pageSize().id(), c.paper) << c.locale;
        EXPECT_EQ(layout.margins(QPageLayout::Millimeter), QMarginsF(10, 10, 10, 10));
        EXPECT_EQ(layout.orientation(), QPageLayout::Portrait);
    }
}

TEST_F(PDFFromHTML, WebPageIsPrintedWithItsTextOnThePaperOfTheLocale) {
    HttpTestServer server;
    server.route("/tables.html",
                 {200, "text/html; charset=utf-8",
                  "<html><head><title>Tables</title><style>body{background:#fde}</style></head>"
                  "<body><h1>Difference engine tables</h1><img src=\"/logo.png\"></body></html>"});
    QImage logo(20, 20, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    server.route("/logo.png", {200, "image/png", QByteArray::fromBase64(mail::pngBase64(logo))});

    // A default-constructed QLocale is a copy of the current default, kept here to be put back.
    // The page size follows the default locale, so that is what the test switches.
    const QLocale previous;
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    const auto pdf = onWorker([&] { return VyrPDFFromHTML().performWithData(server.url("/tables.html")); });
    // Restored before the first fatal check, since a failing ASSERT leaves the function at once
    // and would pass en_US on to later tests.
    QLocale::setDefault(previous);

    ASSERT_TRUE(pdf);
    EXPECT_TRUE(pdf->startsWith("%PDF-"));
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("Difference engine tables")));
    const auto size = fixtures::pdfFirstPageSize(*pdf);
    ASSERT_TRUE(size);
    // Letter is 8.5 by 11 inches, which at 72 points per inch makes 612 by 792. A4 would be about
    // 595 by 842, far outside the tolerance of 1.
    EXPECT_NEAR(size->width(), 612, 1);
    EXPECT_NEAR(size->height(), 792, 1);
    // A web page's own images are fetched.
    EXPECT_EQ(server.requestCount("/logo.png"), 1);
    EXPECT_TRUE(probe->warnings().isEmpty()) << probe->warnings().join("\n").toStdString();
}

// No worker and no pumpEventsUntil here: the call blocks the thread that has to deliver the page's
// events, so it must process them itself while it waits or the page would not finish loading.
TEST_F(PDFFromHTML, CalledOnTheMainThreadItServesEventsItself) {
    HttpTestServer server;
    server.route("/", {200, "text/html", "<p>Main thread page</p>"});
    const auto pdf = VyrPDFFromHTML().performWithData(server.url("/"));
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("Main thread page")));
}

TEST_F(PDFFromHTML, FailuresGiveNoDataAndAWarning) {
    HttpTestServer server;
    server.route("/never", {200, "text/html", "", true});
    server.route("/broken", {500, "text/html", "<p>Server error page</p>"});
    QUrl refused;
    {
        HttpTestServer closed;
        // The URL is taken while the server lives, and the server is destroyed at the end of the
        // block. What remains is an address with a port on which it no longer listens.
        refused = closed.url("/gone");
    }
    struct Case {
        const char* name;
        QUrl url;
    };
    for (const Case& c : {Case{"hangs", server.url("/never")}, Case{"404", server.url("/missing")},
                          Case{"500", server.url("/broken")}, Case{"refused", refused}}) {
        // The probe collects over the whole loop, so the count before each case marks where its
        // own warnings begin. In the second case it is 1, and mid(1) leaves out the warning of the
        // first.
        const int before = int(probe->warnings().size());
        VyrPDFFromHTML converter;
        // Keeps the hanging case short: the converter gives up after 1.5 seconds, long before the
        // 120 seconds that onWorker allows.
        converter.setTimeoutMs(1500);
        const auto pdf = onWorker([&] { return converter.performWithData(c.url); });
        EXPECT_FALSE(pdf) << c.name;
        const QStringList warnings = probe->warnings().mid(before);
        // Exactly one warning is wanted, so both a silent failure and one reported twice are
        // caught.
        ASSERT_EQ(warnings.size(), 1) << c.name;
        EXPECT_TRUE(warnings.front().startsWith(QStringLiteral("No PDF of ") + c.url.toString()))
            << warnings.front().toStdString();
    }
    // A page that timed out is not requested a second time.
    EXPECT_EQ(server.requestCount("/never"), 1);
}

TEST_F(PDFFromHTML, NoHTMLGivesNoData) {
    // The empty optional is what bodyHTML returns for a message without text, so such a body can
    // be passed on without a check.
    EXPECT_FALSE(VyrPDFFromHTML().performWithData(std::optional<QString>()));
}

// Every kind of message ends as a PDF whose text is the letter's, headers included.
TEST_F(PDFFromHTML, MailMessagesBecomePagesWithTheirText) {
    struct Case {
        const char* name;
        QByteArray message;
        QStringList words;
    };
    const std::vector<Case> cases{
        {"html", mail::htmlMessage(), {"Analytical Engine weaves", "Ada Lovelace", "Notes on the engine"}},
        {"plain", mail::plainMessage(), {"Numbers <and> symbols & operations.", "Plain words"}},
        {"alternative", mail::alternativeMessage(), {"Rich version of the letter"}},
        {"related", mail::relatedMessage(), {"Diagram of the mill", "With a picture"}},
        {"latin1", mail::latin1Message(), {QString::fromUtf8("Schöne Grüße"), QString::fromUtf8("Jürgen Müller")}},
        {"koi8", mail::koi8Message(), {QString::fromUtf8("Привет мир")}},
        {"emlx", mail::emlx(mail::htmlMessage()), {"Analytical Engine weaves"}},
    };
    for (const Case& c : cases) {
        auto parsed = VyrMail::initWithData(c.message);
        ASSERT_TRUE(parsed) << c.name;
        // The optional body goes straight into the converter, and parsed outlives the call because
        // onWorker joins its thread before returning.
        const auto pdf = onWorker([&] { return VyrPDFFromHTML().performWithData(parsed->bodyHTML()); });
        ASSERT_TRUE(pdf) << c.name;
        const QString text = pdfText(pdf);
        for (const QString& word : c.words)
            EXPECT_TRUE(text.contains(word)) << c.name << ": " << word.toStdString() << "\n"
                                             << text.toStdString();
    }
}

// Mail privacy: the message's own image shows, one on a server is not fetched.
TEST_F(PDFFromHTML, MailShowsInlineImagesAndFetchesNothing) {
    HttpTestServer server;
    QImage pixel(1, 1, QImage::Format_RGB32);
    pixel.fill(Qt::black);
    // The picture really is available, so a converter that did try to load it would succeed and be
    // counted.
    server.route("/pixel.png", {200, "image/png", QByteArray::fromBase64(mail::pngBase64(pixel))});
    const QByteArray remote = server.url("/pixel.png").toString().toLatin1();
    auto parsed = VyrMail::initWithData(mail::relatedMessage(remote));
    ASSERT_TRUE(parsed);
    const auto pdf = onWorker([&] { return VyrPDFFromHTML().performWithData(parsed->bodyHTML()); });
    ASSERT_TRUE(pdf);
    // The one image is the picture inside the message. A PDF that cannot be examined counts as 0
    // and fails as well.
    EXPECT_EQ(fixtures::pdfImageCount(*pdf).value_or(0), 1);
    // Without a path the count covers the whole server, so a request for some other address would
    // show up too.
    EXPECT_EQ(server.requestCount(), 0);
}

// A body far beyond what fits into an address (a large inline picture) still prints.
TEST_F(PDFFromHTML, LargeHTMLPrints) {
    const QString html = QStringLiteral("<html><body><p>Before the picture</p><img src=\"data:image/png;base64,") +
                         QString::fromLatin1(noisePngBase64(900)) +
                         QStringLiteral("\" width=\"300\"><p>After the picture</p></body></html>");
    // Guards the test's own premise: 3 * 1024 * 1024 is 3,145,728 characters, just below what the
    // noise picture yields. A smaller or more compressible picture would no longer exercise the
    // large case.
    ASSERT_GT(html.size(), 3 * 1024 * 1024);
    const auto pdf = onWorker([&] { return VyrPDFFromHTML().performWithData(std::optional<QString>(html)); });
    ASSERT_TRUE(pdf);
    const QString text = pdfText(pdf);
    // Text on both sides of the picture shows that the document was not cut off within the long
    // data URL.
    EXPECT_TRUE(text.contains(QStringLiteral("Before the picture")));
    EXPECT_TRUE(text.contains(QStringLiteral("After the picture")));
    EXPECT_EQ(fixtures::pdfImageCount(*pdf).value_or(0), 1);
}
