/*
 * Takes the delegate from its creation through support links, the attach menu, the issue links and
 * a sent form, with a test manager and a local server in place of the real ones. create() builds
 * the delegate, asks its getters for the configuration and sets up the manager with it; afterwards
 * the delegate opens forms through the support service. That service is shared by the whole
 * process, so an open form with its attachments and thread could carry over from one test to the
 * next if it were not closed in between.
 */
#include "Common/AlertAnswerer.h"
#include "Common/ManagerFixture.h"
#include "Common/Support/SupportFormDialog.h"
#include "Common/Support/SupportService.h"
#include "Common/VyrAppDelegate.h"

#include "support/BrowserProbe.h"
#include "support/PumpEvents.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrlQuery>

#include <gtest/gtest.h>

using fixtures::AlertAnswerer;
using fixtures::ManagerFixture;
using fixtures::TestManager;

namespace {

// The base class alone supplies no configuration.
class BareDelegate : public VyrAppDelegate {
public:
    // Building the object asks for nothing, so the getters can be tried one by one; it is create()
    // that fails.
    BareDelegate() = default;
};

// The application's delegate as the start-up builds it, with the test's manager and server.
class TestDelegate : public VyrAppDelegate {
public:
    TestDelegate(VyrManager& manager, QString apiHost) : manager_(manager), apiHost_(std::move(apiHost)) {}
    QString sentryDNS() const override { return {}; }
    QString sentryURL() const override { return QString::fromLatin1(ManagerFixture::projectPage); }
    QString githubProjectName() const override { return "quillo"; }
    QString repliesProductName() const override { return "Quillo"; }
    QString repliesFormIdentifier() const override { return "abcdefghijklmnopqrstuvwxyz"; }
    QString repliesApiHost() const override { return apiHost_; }

protected:
    // The base class reaches its manager through this call, so the override keeps the tests off
    // the shared one.
    VyrManager& manager() const override { return manager_; }

private:
    VyrManager& manager_;
    QString apiHost_;
};

class VyrAppDelegateTest : public ManagerFixture {
protected:
    void SetUp() override {
        manager = std::make_unique<TestManager>(environment());
        // A factory and not a constructor: the overridden getters can be reached only when the
        // derived object is complete.
        delegate = VyrAppDelegate::create<TestDelegate>(*manager, server.baseUrl());
    }
    void TearDown() override {
        // The form belongs to the shared service, so it is closed here, and the events are drained
        // so that its removal is done before the next test looks at form().
        if (auto* form = service().form()) form->reject();
        fixtures::drainEvents();
    }
    static SupportService& service() { return SupportService::shared(); }
    static SupportFormDialog* form() { return service().form(); }
    // Finds a child by type and object name. It gives null without a form, which is why a test
    // asserts form() before it uses the result.
    template <class T>
    static T* field(const char* name) {
        return form() ? form()->findChild<T*>(QLatin1String(name)) : nullptr;
    }
    // Kept in the service's order, so the comparisons check the sequence as well as the names.
    static QStringList attachmentNames() {
        QStringList names;
        for (const auto& a : service().attachments()) names << a.fileName;
        return names;
    }
    static QStringList subjectKeys() {
        QStringList keys;
        for (SupportSubject s : service().subjectTypes()) keys << SupportSubjects::key(s);
        return keys;
    }

    // The delegate holds a reference to the manager; declared second, it is destroyed first.
    std::unique_ptr<TestManager> manager;
    std::unique_ptr<TestDelegate> delegate;
};

struct GetterCase {
    QString (VyrAppDelegate::*getter)() const;
    const char* reason;
};

// GoogleTest finds this by argument type and prints the reason in place of the struct's raw bytes.
void PrintTo(const GetterCase& c, std::ostream* os) {
    *os << c.reason;
}

class MissingGetterTest : public ::testing::TestWithParam<GetterCase> {};

TEST_P(MissingGetterTest, BaseClassNamesTheMissingGetter) {
    BareDelegate bare;
    try {
        (bare.*GetParam().getter)();
        // Reached only when the getter returned. An exception of another type is not caught here
        // and fails the test through GoogleTest.
        FAIL() << "no exception";
    } catch (const VyrMissingGetterError& e) {
        EXPECT_STREQ(e.what(), GetParam().reason);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, MissingGetterTest,
    ::testing::Values(GetterCase{&VyrAppDelegate::sentryDNS, "sentryDNS missing"},
                      GetterCase{&VyrAppDelegate::sentryURL, "sentryURL missing"},
                      GetterCase{&VyrAppDelegate::githubProjectName, "githubProjectName missing"},
                      GetterCase{&VyrAppDelegate::repliesProductName, "repliesProductName missing"},
                      GetterCase{&VyrAppDelegate::repliesFormIdentifier, "repliesFormIdentifier missing"}));

TEST(VyrAppDelegateCreate, MissingConfigurationFailsTheDelegatesCreation) {
    EXPECT_THROW(VyrAppDelegate::create<BareDelegate>(), VyrMissingGetterError);
}

TEST_F(VyrAppDelegateTest, CreationStartsCrashReportingAndRegistersTheDelegate) {
    EXPECT_EQ(manager->projectURLString(), QString::fromLatin1(projectPage));
    EXPECT_EQ(manager->applicationDelegate(), delegate.get());
    EXPECT_TRUE(log.contains("Quillo app started"));
}

TEST_F(VyrAppDelegateTest, SupportLinkOpensTheThreadWithEverythingAttached) {
    delegate->handleSupportURL(QUrl("quillo://support?threadId=42"));
    ASSERT_TRUE(form());
    EXPECT_TRUE(form()->isVisible());
    EXPECT_EQ(service().threadId(), "42");
    EXPECT_EQ(field<QPlainTextEdit>("body")->toPlainText(),
              "Attached you will find the requested information.");
    EXPECT_EQ(attachmentNames(),
              (QStringList{"app.log", "app_prev.log", "console.log", "Preferences.plist"}));
    EXPECT_EQ(field<QListWidget>("attachments")->count(), 4);
    EXPECT_TRUE(field<QLabel>("thread")->text().contains("42"));
    EXPECT_EQ(service().supportedLanguages(), (QStringList{"en", "de"}));
    EXPECT_EQ(service().productName(), "Quillo");
    EXPECT_TRUE(service().metadata().contains("App User UID"));
    // The presets have gone into the form and are cleared from the delegate, which keeps the next
    // form free of them.
    EXPECT_TRUE(delegate->supportContext().isEmpty());

    // The previous run's log and the settings are what they are on disk.
    const auto attachments = service().attachments();
    // Position 1 is app_prev.log and position 3 Preferences.plist, in the order compared above.
    EXPECT_TRUE(attachments[1].data.contains("a line of the previous run"));
    EXPECT_TRUE(attachments[3].data.startsWith("<?xml"));
    EXPECT_TRUE(attachments[3].data.contains("<plist"));

    // The link's presets were for that form only.
    form()->reject();
    // The closed form has to be gone before the next one is asked for; otherwise form() could
    // still give the old one.
    fixtures::drainEvents();
    delegate->doShowSupportForm();
    ASSERT_TRUE(form());
    EXPECT_TRUE(service().threadId().isEmpty());
    EXPECT_TRUE(field<QPlainTextEdit>("body")->toPlainText().isEmpty());
    EXPECT_TRUE(attachmentNames().isEmpty());
    EXPECT_EQ(subjectKeys(), (QStringList{"general", "feature_request", "other"}));
}

TEST_F(VyrAppDelegateTest, OtherLinksDoNothing) {
    // One link has the wrong parameter name, the other the wrong host part; both parts have to
    // fit.
    delegate->handleSupportURL(QUrl("quillo://support?thread=42"));
    delegate->handleSupportURL(QUrl("quillo://other?threadId=42"));
    EXPECT_EQ(form(), nullptr);
}

TEST_F(VyrAppDelegateTest, AfterACrashTheFormOffersTheProblemSubjectOnly) {
    delegate->doShowSupportFormAfterCrash();
    ASSERT_TRUE(form());
    // An ordinary form offers three subjects, none of them this one.
    EXPECT_EQ(subjectKeys(), QStringList{"problem"});
    EXPECT_TRUE(field<QPlainTextEdit>("body")->toPlainText().startsWith(
        "I did the following before the error occurred:"));
}

TEST_F(VyrAppDelegateTest, AttachMenuAddsFilesToTheFormBeingWritten) {
    delegate->doShowSupportForm();
    QMenu* menu = service().menu();
    ASSERT_TRUE(menu);
    const auto actions = menu->actions();
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[0]->text(), "Attach Preferences");
    EXPECT_EQ(actions[1]->text(), "Attach Log Files");
    actions[0]->trigger();
    actions[1]->trigger();
    // Attachments follow the order of triggering, here settings first, whereas a support link puts
    // the logs first.
    EXPECT_EQ(attachmentNames(),
              (QStringList{"Preferences.plist", "app.log", "app_prev.log", "console.log"}));
    // A person may take an attachment off again before sending.
    field<QListWidget>("attachments")->setCurrentRow(0);
    // The button works on the selected row: row 0 is Preferences.plist, so the three logs stay.
    field<QPushButton>("removeAttachment")->click();
    EXPECT_EQ(attachmentNames(), (QStringList{"app.log", "app_prev.log", "console.log"}));
}

TEST_F(VyrAppDelegateTest, IssueLinksOpenInTheBrowser) {
    // Must exist before the links are opened, as it catches them in place of a browser.
    fixtures::BrowserProbe recorder;
    delegate->doOpenBugReport();
    delegate->doOpenFeatureRequest();
    ASSERT_EQ(recorder.opened.size(), 2);
    EXPECT_EQ(recorder.opened[0].path(), "/vestrand/quillo/issues/new");
    EXPECT_EQ(QUrlQuery(recorder.opened[0]).queryItemValue("labels"), "linux,bug_report");
    // The text to compare has a blank between release and user, and blanks are encoded in an
    // address, so the value is fully decoded first.
    EXPECT_TRUE(QUrlQuery(recorder.opened[0])
                    .queryItemValue("body", QUrl::FullyDecoded)
                    .endsWith(manager->releaseID() + " " + manager->userID()));
    EXPECT_EQ(QUrlQuery(recorder.opened[1]).queryItemValue("labels"), "linux,feature_request");
}

TEST_F(VyrAppDelegateTest, SentFormPostsItsJsonAndConfirms) {
    // Made before the click, so that it is ready to press OK when the confirmation opens.
    AlertAnswerer answerer("OK");
    delegate->handleSupportURL(QUrl("quillo://support?threadId=42"));
    ASSERT_TRUE(form());
    auto* send = field<QPushButton>("send");
    field<QLineEdit>("email")->setText("not an address");
    EXPECT_FALSE(send->isEnabled());
    field<QLineEdit>("email")->setText("person@example.org");
    field<QPlainTextEdit>("body")->setPlainText("The page turned blank.");
    ASSERT_TRUE(send->isEnabled());
    // Copied now, because the service drops its attachments after a successful send.
    const QByteArray prefs = service().attachments().at(3).data;
    send->click();

    ASSERT_TRUE(server.waitForRequests(1));
    const auto request = server.requests().at(0);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/v1/messages");
    EXPECT_EQ(request.headers.value("content-type"), "application/json");
    const QJsonObject json = QJsonDocument::fromJson(request.body).object();
    EXPECT_EQ(json["form"].toString(), "abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(json["product"].toString(), "Quillo");
    EXPECT_EQ(json["language"].toString(), "en");
    EXPECT_EQ(json["subject"].toString(), "general");
    EXPECT_EQ(json["threadId"].toString(), "42");
    EXPECT_EQ(json["body"].toString(), "The page turned blank.");
    EXPECT_EQ(json["email"].toString(), "person@example.org");
    EXPECT_EQ(json["metadata"]["App User UID"].toString(), manager->userID());
    EXPECT_TRUE(json["metadata"].toObject().contains("XX Running Apps"));
    const QJsonArray files = json["attachments"].toArray();
    ASSERT_EQ(files.size(), 4);
    EXPECT_EQ(files[3]["fileName"].toString(), "Preferences.plist");
    // JSON cannot carry raw bytes, so the file travels as Base64; decoded, it has to equal what
    // was attached.
    EXPECT_EQ(QByteArray::fromBase64(files[3]["data"].toString().toLatin1()), prefs);

    ASSERT_TRUE(fixtures::pumpEventsUntil([&] { return !answerer.seen().isEmpty(); }));
    EXPECT_EQ(answerer.seen().at(0).informativeText,
              "Please note that feature request are collected and reviewed but not answered "
              "individually.");
    // The form closes through the event loop after the reply, and thread and attachments go with
    // it.
    ASSERT_TRUE(fixtures::pumpEventsUntil([] { return form() == nullptr; }));
    EXPECT_TRUE(service().attachments().isEmpty());
    EXPECT_TRUE(service().threadId().isEmpty());
}

TEST_F(VyrAppDelegateTest, FailedSendKeepsTheFormAndSaysWhy) {
    server.route("/v1/messages", {500, "application/json", "{\"error\": \"down\"}"});
    AlertAnswerer answerer("OK");
    delegate->handleSupportURL(QUrl("quillo://support?threadId=42"));
    ASSERT_TRUE(form());
    field<QPlainTextEdit>("body")->setPlainText("Please keep this text.");
    field<QPushButton>("send")->click();
    ASSERT_TRUE(server.waitForRequests(1));
    // The request's arrival says nothing about the reply; the status text with the code 500 shows
    // that the failure has been handled.
    ASSERT_TRUE(fixtures::pumpEventsUntil(
        [&] { return field<QLabel>("status")->text().contains("500"); }));
    EXPECT_TRUE(form()->isVisible());
    EXPECT_EQ(field<QPlainTextEdit>("body")->toPlainText(), "Please keep this text.");
    EXPECT_EQ(service().attachments().size(), 4);
    EXPECT_TRUE(field<QPushButton>("send")->isEnabled());  // a person can try again
    EXPECT_TRUE(answerer.seen().isEmpty());                // no confirmation
}

}  // namespace

