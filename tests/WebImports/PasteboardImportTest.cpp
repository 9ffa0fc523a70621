// Mail and web pages turned into pages through the controller. These run Qt WebEngine, whose
// Chromium trips the sanitizers with its own allocations, so they live outside the
// sanitizer build's test folders.
#include "MainController/PasteboardTestSupport.h"

#include "Kit/VyrPasteboard.h"
#include "support/HttpTestServer.h"
#include "support/MailFixtures.h"
#include "support/PopplerTools.h"

#include <unistd.h>

using namespace pasteboardtest;
namespace mail = fixtures::mail;

namespace {

// Fixture for imports that render through WebEngine. The tests queue an import on the controller,
// call finish(), and then compare page counts, page text and the queued task titles.
class PasteboardImportTest : public PasteboardTest {
public:
    void SetUp() override {
        // Chromium refuses to run as root while its sandbox is on. GTEST_SKIP returns from SetUp
        // here, so the base SetUp does not run and the test body is skipped too.
        if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
            GTEST_SKIP() << "as root WebEngine needs QTWEBENGINE_DISABLE_SANDBOX=1 (ctest sets it)";
        PasteboardTest::SetUp();
        controller->runsWebImports = true;
    }
    // The document's text as a reader of the saved file finds it.
    QString documentText() {
        // Reads the text back from the manager's serialised data, not from the controller's own
        // state. Without data, or when no text can be extracted, the result is empty and the
        // contains() checks fail instead of crashing.
        const auto data = manager->documentData();
        if (!data) return {};
        return fixtures::pdfText(*data).value_or(QString());
    }
};

}  // namespace

TEST_F(PasteboardImportTest, MailFilesAndDataBecomePagesWithTheirText) {
    // The lambdas capture nothing and get the fixture as an argument, which lets the table stay
    // const and lets a case use either a file URL or raw data.
    struct Case {
        const char* name;
        std::function<void(PasteboardImportTest&)> add;
        QStringList words;
    };
    const std::vector<Case> cases{
        {"eml", [](PasteboardImportTest& t) { t.controller->addFromURL(t.fileUrl("letter.eml", mail::htmlMessage())); },
         {"Analytical Engine weaves", "Ada Lovelace", "Notes on the engine"}},
        {"emlx", [](PasteboardImportTest& t) { t.controller->addFromURL(t.fileUrl("12.emlx", mail::emlx(mail::plainMessage()))); },
         {"Numbers <and> symbols & operations."}},
        {"related", [](PasteboardImportTest& t) { t.controller->addFromURL(t.fileUrl("picture.eml", mail::relatedMessage())); },
         {"Diagram of the mill"}},
        {"latin1 data", [](PasteboardImportTest& t) {
             EXPECT_TRUE(t.controller->handlePasteboardData(mail::latin1Message(), VyrPasteboardContentMail, QVariant()));
         },
         {QString::fromUtf8("Schöne Grüße"), QString::fromUtf8("Jürgen Müller")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one document that keeps growing, so the count is compared with the one
        // before this case and not with a fixed number.
        const int before = pageCount();
        c.add(*this);
        finish();
        EXPECT_EQ(pageCount(), before + 1);
        const QString text = documentText();
        for (const QString& word : c.words) EXPECT_TRUE(text.contains(word)) << word.toStdString();
    }
    // Each import queued its pages as a task of their own, with a barrier each.
    EXPECT_EQ(controller->titles().count("Email Import"), 4);
    EXPECT_EQ(controller->titles().count("Add PDF Pages"), 4);
    // Four imports with two tasks each, the import and the adding of its pages, give 4 * 2 = 8
    // barriers.
    EXPECT_EQ(controller->titles().count("|Summarize"), 8);
    // Printed mail has text: nothing to recognise.
    EXPECT_TRUE(controller->ocrIds().isEmpty());
}

TEST_F(PasteboardImportTest, WebPageIsImportedWithItsText) {
    fixtures::HttpTestServer server;
    server.route("/report.html", {200, "text/html; charset=utf-8",
                                  "<html><body><h1>Quarterly report of the mill</h1></body></html>"});
    EXPECT_TRUE(controller->addFromURL(server.url("/report.html")));
    finish();
    ASSERT_EQ(pageCount(), 1);
    EXPECT_TRUE(documentText().contains("Quarterly report of the mill"));
    // The order matters: the page task is queued behind the import's own barrier, because the
    // pages exist once the import has run.
    EXPECT_EQ(controller->titles(), (QStringList{"Webpage Import", "|Summarize", "Add PDF Pages", "|Summarize"}));
    EXPECT_EQ(controller->shownPages(), std::vector<qint64>{0});
}

TEST_F(PasteboardImportTest, PageThatDoesNotLoadAddsNothing) {
    fixtures::HttpTestServer server;
    const QUrl missing = server.url("/missing.html");
    // True means that the address was accepted for import. The load fails later, while the queue
    // runs, and is reported through the status message.
    EXPECT_TRUE(controller->addFromURL(missing));
    finish();
    EXPECT_EQ(pageCount(), 0);
    // No "Add PDF Pages" entry follows, since a failed load leaves nothing to add.
    EXPECT_EQ(controller->titles(), (QStringList{"Webpage Import", "|Summarize"}));
    EXPECT_EQ(controller->statusMessage(),
              missing.toString() + " could not be added: the page could not be loaded");
}
