/*
 * Checks that one instance holds the application's name on the session bus and that a later launch
 * passes its request to it. The fixture lets `first` claim the name and records its signals;
 * requests then come from another thread, as a D-Bus call made by hand, or from the real program
 * in its own process. The main thread serves the first instance, so it has to pump events while
 * each of these waits for an answer. The last test covers a launch with no bus at all.
 */
#include "App/ApplicationService.h"
#include "support/PrivateSessionBus.h"
#include "support/PumpEvents.h"

#include <QDBusMessage>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Two instances on a session bus of the test's own.
class ApplicationServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Where no bus can be had, the tests are skipped and not failed. The skip leaves SetUp at
        // once, so `first` stays null, and the test's body is not run.
        if (!bus.isValid()) GTEST_SKIP() << bus.error().toStdString();
        first = std::make_unique<ApplicationService>(bus.connect("first"));
        ASSERT_EQ(first->claim(), ApplicationService::Claim::First);
        QObject::connect(first.get(), &ApplicationService::openURLsRequested,
                         [this](const QList<QUrl>& urls) { opened << urls; });
        QObject::connect(first.get(), &ApplicationService::reopenRequested, [this] { ++reopens; });
        QObject::connect(first.get(), &ApplicationService::importRequested, [this] { ++imports; });
        QObject::connect(first.get(), &ApplicationService::newDocumentRequested, [this] { ++newDocuments; });
    }
    // A call made from another thread, as another process makes it, while this one serves.
    bool handOverFromElsewhere(const LaunchRequest& request) {
        QDBusConnection second = bus.connect("second");
        // -1 while the call is under way, then 0 for a failed handover or 1 for a successful one.
        // It is atomic because this thread polls it while the other writes it.
        std::atomic<int> done = -1;
        std::thread caller([&] { done = ApplicationService::handOver(second, request) ? 1 : 0; });
        // The call is answered by this thread, so events are pumped until it is done. Going
        // straight to join() would leave each thread waiting for the other.
        fixtures::pumpEventsUntil([&] { return done >= 0; });
        caller.join();
        // Signals still queued are delivered before the caller reads the counters.
        fixtures::drainEvents();
        return done == 1;
    }

    // Declared before `first`, so the bus is destroyed after the service that is connected to it.
    fixtures::PrivateSessionBus bus;
    std::unique_ptr<ApplicationService> first;
    QList<QUrl> opened;
    int reopens = 0;
    int imports = 0;
    int newDocuments = 0;
};

TEST_F(ApplicationServiceTest, SecondInstanceFindsTheNameTakenAndHandsOver) {
    ApplicationService second(bus.connect("second"));
    EXPECT_EQ(second.claim(), ApplicationService::Claim::Taken);

    EXPECT_TRUE(handOverFromElsewhere({{QUrl::fromLocalFile("/data/scan.pdf"), QUrl("quillo://support?threadId=42")}, false}));
    EXPECT_EQ(opened, QList<QUrl>({QUrl::fromLocalFile("/data/scan.pdf"), QUrl("quillo://support?threadId=42")}));
    // An empty request is a plain second launch, which asks the first instance to reopen.
    EXPECT_TRUE(handOverFromElsewhere({}));
    EXPECT_EQ(reopens, 1);
    // The second field asks for an import and the third, further down, for a new document. The
    // other counters are checked again each time, because neither request may count as a reopen
    // too.
    EXPECT_TRUE(handOverFromElsewhere({{}, true}));
    EXPECT_EQ(imports, 1);
    EXPECT_EQ(reopens, 1);
    EXPECT_TRUE(handOverFromElsewhere({{}, false, true}));
    EXPECT_EQ(newDocuments, 1);
    EXPECT_EQ(reopens, 1);
    EXPECT_EQ(imports, 1);
}

TEST_F(ApplicationServiceTest, OnlyAbsoluteFilesAndAddressesAreTaken) {
    QDBusConnection other = bus.connect("other");
    // Built by hand instead of through handOver, so that strings of any form reach Open.
    QDBusMessage call = QDBusMessage::createMethodCall(QUILLO_APP_ID, ApplicationService::objectPath(QUILLO_APP_ID),
                                                       QUILLO_APP_ID, "Open");
    // Two of the five are taken. The relative file, the text without a scheme and the empty string
    // are dropped, and the call still gets an ordinary reply.
    call.setArguments({QStringList{"file:relative.pdf", "no scheme", "", "https://example.org/", "file:///abs.pdf"}});
    std::atomic<bool> answered = false;
    // Blocks its own thread for up to 5000 ms while this one serves the call.
    std::thread caller([&] { answered = other.call(call, QDBus::Block, 5000).type() == QDBusMessage::ReplyMessage; });
    fixtures::pumpEventsUntil([&] { return !opened.isEmpty(); });
    caller.join();
    EXPECT_TRUE(answered);
    EXPECT_EQ(opened, QList<QUrl>({QUrl("https://example.org/"), QUrl("file:///abs.pdf")}));
}

TEST_F(ApplicationServiceTest, TheRealProgramHandsItsFileToTheFirstAndEnds) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcess quillo;
    // Starts from the test's own environment and changes what matters: the private bus, a platform
    // that needs no display, and state and config folders away from the user's.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DBUS_SESSION_BUS_ADDRESS", bus.address());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_STATE_HOME", home.filePath("state"));
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    quillo.setProcessEnvironment(env);
    quillo.setWorkingDirectory(home.path());
    // The name has to be resolved against the working directory of the second launch, not of the
    // first instance, so the first receives the path inside `home`. The file itself is never
    // created; just its address is handed over.
    quillo.start(QUILLO_PROGRAM, {"relative.pdf"});
    ASSERT_TRUE(quillo.waitForStarted(10000));
    // Waiting on the process directly would stop this thread from serving the bus, and the program
    // could not hand over. Events are pumped instead, for up to 20 seconds.
    fixtures::pumpEventsUntil([&] { return quillo.state() == QProcess::NotRunning; }, 20000);
    ASSERT_EQ(quillo.state(), QProcess::NotRunning) << "the second launch did not end";
    EXPECT_EQ(quillo.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(quillo.exitCode(), 0);
    fixtures::drainEvents();
    EXPECT_EQ(opened, QList<QUrl>({QUrl::fromLocalFile(home.filePath("relative.pdf"))}));
    // It handed over before writing any log: the running one's files stay as they are.
    EXPECT_FALSE(QFile::exists(home.filePath("state/Quillo/app.log")));
}

TEST(ApplicationServiceAlone, WithoutABusTheProgramRunsAlone) {
    // Nothing listens at this path, so the service is given a connection that was never made.
    ApplicationService service(QDBusConnection::connectToBus("unix:path=/nonexistent/bus", "nowhere"));
    EXPECT_EQ(service.claim(), ApplicationService::Claim::NoBus);
    // Takes up the same failed connection by its name; the handover has to report failure.
    EXPECT_FALSE(ApplicationService::handOver(QDBusConnection("nowhere"), {}));
    // Qt keeps connections by name for the whole process, so this one is released by hand.
    QDBusConnection::disconnectFromBus("nowhere");
}

}  // namespace
