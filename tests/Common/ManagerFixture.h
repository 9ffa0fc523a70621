/*
 * Sets up managers that keep their settings and store in a temporary directory and send to a local
 * HTTP server. environment() supplies the paths and fixed answers about the system, and start()
 * builds a manager from it and configures the address. A test can change the environment in
 * between, for example to give another version. Managers made by one fixture share the same
 * settings and store directory.
 */
#pragma once

#include "Common/LogRecorder.h"
#include "Common/VyrManager.h"
#include "Kit/Crash/CrashReporter.h"
#include "Platform/UserDefaults.h"

#include "support/HttpTestServer.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace fixtures {

// A manager of its own, with its own settings, store and bundle.
class TestManager : public VyrManager {
public:
    explicit TestManager(Environment environment) : VyrManager(std::move(environment)) {}
};

class ManagerFixture : public ::testing::Test {
public:
    static constexpr const char* projectPage =
        "https://crash.example.com/organizations/vestrand/issues/?project=42";

protected:
    ManagerFixture()
        : defaults(std::make_unique<Platform::UserDefaults>(dir.path() + "/settings.conf")) {
        const HttpTestServer::Route taken{200, "application/json", "{}"};
        server.route("/api/42/envelope/", taken);
        server.route("/v1/messages", taken);
    }

    VyrManager::Environment environment(const QString& version = QStringLiteral("1.0")) {
        VyrManager::Environment e;
        e.bundle = {QStringLiteral("Quillo"), QStringLiteral("com.quillo.Quillo"), version,
                    QStringLiteral("7")};
        // A plain pointer: the fixture keeps ownership, so a manager must not be used after the
        // fixture is gone.
        e.defaults = defaults.get();
        e.storeDirectory = storeDirectory();
        e.sendTimeoutMs = 3000;
        e.installSignalHandlers = false;
        e.crashServiceURL = QStringLiteral("https://crash.example.com");
        e.issueTrackerURL = QStringLiteral("https://issues.example.com");
        e.applicationClassName = [] { return QStringLiteral("VyrApplication"); };
        e.runningApplications = [] {
            return QStringList{"org.kde.dolphin", "org.freedesktop.Notifications", "org.gnome.Nautilus"};
        };
        return e;
    }
    QString storeDirectory() const { return dir.path() + "/store"; }
    // The 42 at the end is the project number, and it has to match the /api/42/envelope/ route set
    // up in the constructor.
    QString dsn() const { return QStringLiteral("http://publickey@127.0.0.1:%1/42").arg(server.port()); }

    // Started with the test server's address.
    std::unique_ptr<TestManager> start(VyrManager::Environment e) {
        auto manager = std::make_unique<TestManager>(std::move(e));
        manager->configureWithSentryDSN(dsn(), QString::fromLatin1(projectPage));
        return manager;
    }

    // Declared first because the settings file lies in it, so it is created before the settings
    // and removed after them.
    QTemporaryDir dir;
    std::unique_ptr<Platform::UserDefaults> defaults;
    HttpTestServer server;
    LogRecorder log;
};

}  // namespace fixtures
