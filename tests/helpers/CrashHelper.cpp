// Crashes, throws or reports on request, so that the tests can watch a real process die:
//   quillo_crash_helper segv <store>              dies of SIGSEGV in crashHelperFault()
//   quillo_crash_helper throw <store>             dies of an exception nobody catches
//   quillo_crash_helper event-exception <dsn> <store> <log folder>
//                                                 throws in an event handler and goes on
#include "Common/VyrApplication.h"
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
    std::fprintf(stderr, "unknown mode %s\n", mode);
    return 2;
}
