// Crashes, throws or reports on request, so that the tests can watch a real process die:
//   quillo_crash_helper segv <store>              dies of SIGSEGV in crashHelperFault()
//   quillo_crash_helper throw <store>             dies of an exception nobody catches
//   quillo_crash_helper event-exception <dsn> <store> <log folder>
//                                                 throws in an event handler and goes on
//   quillo_crash_helper shell <dsn> <support API host> [quillo: link]
//                                                 the application's crash reporting and support
//                                                 form as the start-up sets them up; quits once
//                                                 no window is left open and nothing is pending
#include "Common/VyrAppDelegate.h"
#include "Common/VyrApplication.h"
#include "Common/VyrManager.h"
#include "Kit/BuildSettings.h"
#include "Kit/Crash/CrashReporter.h"
#include "Kit/VyrLog.h"

#include <QCoreApplication>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <stdexcept>

[[gnu::noinline]] void crashHelperFault() {
    std::raise(SIGSEGV);
    std::printf("still alive\n");
}

[[gnu::noinline]] void crashHelperThrow() {
    throw std::runtime_error("helper gave up");
}

namespace {

std::shared_ptr<CrashReporter> startReporter(const QString& dsn, const QString& store,
                                             bool handleSignals) {
    CrashReporter::Options options;
    options.dsn = dsn;
    options.release = QStringLiteral("com.quillo.Quillo@9.9+1");
    options.environment = QStringLiteral("linux");
    options.storeDirectory = store;
    options.installSignalHandlers = handleSignals;
    options.sendTimeoutMs = 3000;
    return CrashReporter::start(std::move(options));
}

// The application's delegate with the addresses of the test's servers.
class HelperDelegate : public VyrAppDelegate {
public:
    HelperDelegate(QString dsn, QString apiHost) : dsn_(std::move(dsn)), apiHost_(std::move(apiHost)) {}
    QString sentryDNS() const override { return dsn_; }
    QString sentryURL() const override { return BuildSettings::sentryURL(); }
    QString githubProjectName() const override { return QStringLiteral("quillo"); }
    QString repliesProductName() const override { return QStringLiteral("Quillo"); }
    QString repliesFormIdentifier() const override { return QStringLiteral("e2eformidentifier000000000"); }
    QString repliesApiHost() const override { return apiHost_; }

private:
    QString dsn_;
    QString apiHost_;
};

int runShell(int argc, char** argv) {
    VyrApplication app(argc, argv);
    auto delegate = VyrAppDelegate::create<HelperDelegate>(QString::fromLocal8Bit(argv[2]),
                                                           QString::fromLocal8Bit(argv[3]));
    if (argc >= 5) delegate->handleSupportURL(QUrl(QString::fromLocal8Bit(argv[4])));
    // Quits when the person has closed every window and the reporter has nothing left to do,
    // after a moment for a crash report of the previous run to bring up its question.
    QTimer idle;
    int quietTicks = 0;
    QObject::connect(&idle, &QTimer::timeout, &app, [&] {
        bool open = false;
        for (QWidget* w : QApplication::topLevelWidgets()) open = open || w->isVisible();
        const auto reporter = VyrManager::shared().reporter();
        const bool busy = reporter && !reporter->waitUntilIdle(0);
        quietTicks = (open || busy) ? 0 : quietTicks + 1;
        if (quietTicks >= 10) app.quit();
    });
    idle.start(150);
    return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s segv|throw|event-exception ...\n", argv[0]);
        return 2;
    }
    const char* mode = argv[1];
    // The address is never used: these runs die before anything is sent.
    const QString unused = QStringLiteral("http://key@127.0.0.1:9/1");
    if (std::strcmp(mode, "segv") == 0) {
        QCoreApplication app(argc, argv);
        auto reporter = startReporter(unused, QString::fromLocal8Bit(argv[2]), true);
        crashHelperFault();
        return 0;
    }
    if (std::strcmp(mode, "throw") == 0) {
        QCoreApplication app(argc, argv);
        auto reporter = startReporter(unused, QString::fromLocal8Bit(argv[2]), true);
        crashHelperThrow();
        return 0;
    }
    if (std::strcmp(mode, "event-exception") == 0 && argc >= 5) {
        VyrApplication app(argc, argv);
        VyrLog::sharedObject().setLogDirectory(QString::fromLocal8Bit(argv[4]));
        auto reporter =
            startReporter(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), false);
        QTimer::singleShot(0, &app, [] { throw std::runtime_error("thrown in a slot"); });
        QTimer::singleShot(100, &app, [&] {
            std::printf("still running\n");
            std::fflush(stdout);
            reporter->waitUntilIdle(5000);
            reporter->close(1000);
            app.quit();
        });
        return app.exec();
    }
    if (std::strcmp(mode, "shell") == 0 && argc >= 4) return runShell(argc, argv);
    std::fprintf(stderr, "unknown mode %s\n", mode);
    return 2;
}
