/*
 * Gives the updater tests a local world to run in: a test server with a normal and a beta feed, a
 * clock moved by hand and a settings store in a temporary folder. A test calls makeUpdater(), then
 * setup or setupBothFeeds(), and starts a check by asking for one or by advancing the clock.
 * Finished checks are collected in outcomes, which waitForChecks() watches, while windows are
 * found among the application's top-level widgets by object name.
 */
#pragma once

#include "App/Update/Updater.h"
#include "Platform/UserDefaults.h"
#include "support/FakeUpdateClock.h"
#include "support/HttpTestServer.h"
#include "support/PumpEvents.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace fixtures {

// An appcast of the given items.
inline QByteArray appcast(const QByteArray& items) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<rss version=\"2.0\" xmlns:sparkle=\"http://www.andymatuschak.org/xml-namespaces/sparkle\">"
           "<channel><title>Quillo</title>" + items + "</channel></rss>";
}

// The arguments go into the XML unescaped, so they must be valid there. Notes are HTML and are
// wrapped in CDATA for that reason; with empty notes the description element is left out
// altogether.
inline QByteArray appcastItem(const QByteArray& build, const QByteArray& shortVersion,
                              const QByteArray& enclosure, const QByteArray& notes = QByteArray()) {
    QByteArray item = "<item><title>Quillo " + shortVersion + "</title>";
    if (!notes.isEmpty()) item += "<description><![CDATA[" + notes + "]]></description>";
    item += "<sparkle:version>" + build + "</sparkle:version>"
            "<sparkle:shortVersionString>" + shortVersion + "</sparkle:shortVersionString>"
            "<enclosure url=\"" + enclosure + "\" length=\"1000\" type=\"application/octet-stream\"/></item>";
    return item;
}

// The visible top-level window of that object name, if there is one.
template <typename T = QWidget>
T* visibleWindow(const QString& objectName) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->objectName() == objectName)
            if (T* typed = qobject_cast<T*>(widget)) return typed;
    return nullptr;
}

// Names come in the order of this list, so a test can compare with a one-element list to show that
// none of the other four windows is open.
inline QStringList visibleUpdateWindows() {
    QStringList names;
    for (const char* name : {"UpdateAlert", "UpdateError", "UpdateUpToDate", "UpdateChecking", "UpdatePermission"})
        if (visibleWindow(QString::fromLatin1(name))) names.append(QString::fromLatin1(name));
    return names;
}

// A server with both feeds, a fake clock and a settings store of the test.
class UpdaterFixture : public ::testing::Test {
protected:
    static constexpr const char* feedPath = "/updater-macos";
    static constexpr const char* betaFeedPath = "/updater-macos-beta";

    // Both feeds offer build 1, the default build of makeUpdater(), so a check finds nothing newer
    // until a test serves something else.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        store = std::make_unique<Platform::UserDefaults>(dir_.filePath("settings.conf"));
        serveFeed(feedPath, appcast(appcastItem("1", "1.0", "/files/Quillo-1.0.tar.xz")));
        serveFeed(betaFeedPath, appcast(appcastItem("1", "1.0", "/files/Quillo-1.0.tar.xz")));
    }

    void TearDown() override {
        // The updater goes before its dialogs are closed and while the store it points to still
        // exists. A dialog left open would be found by visibleWindow() in the next test.
        updater.reset();
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible()) dialog->reject();
        drainEvents();
        drainEvents();
    }

    void serveFeed(const QString& path, const QByteArray& body) {
        HttpTestServer::Route response;
        response.body = body;
        server.route(path, response);
    }

    // An updater for a build of these versions, on the fake clock and the test's store.
    Updater& makeUpdater(const QString& shortVersion, const QString& build = QStringLiteral("1")) {
        updater = std::make_unique<Updater>(
            BundleInfo{QStringLiteral("org.example.Quillo"), shortVersion, build});
        updater->setClock(clock);
        // The store stays owned by the fixture and is passed as a bare pointer, so it has to
        // outlive the updater.
        updater->setUserDefaults(store.get());
        // A low limit lets a check against a silent server fail soon; a test that needs a longer
        // wait raises it afterwards.
        updater->fetcher().setTimeLimit(400);
        QObject::connect(updater.get(), &SoftwareUpdater::checkFinished, updater.get(),
                         [this](const SoftwareUpdater::Outcome& outcome) { outcomes.push_back(outcome); });
        return *updater;
    }

    void setupBothFeeds() { updater->setup(server.url(feedPath), server.url(betaFeedPath)); }

    // Waits for the n-th finished check.
    bool waitForChecks(size_t count) {
        // Counts from the start of the test, not from the last call: the second check is awaited
        // with 2.
        return pumpEventsUntil([&] { return outcomes.size() >= count; }, 15000);
    }

    QAbstractButton* button(QWidget* window, const QString& name) {
        return window ? window->findChild<QAbstractButton*>(name) : nullptr;
    }

    QTemporaryDir dir_;
    HttpTestServer server;
    std::shared_ptr<FakeUpdateClock> clock = std::make_shared<FakeUpdateClock>();
    std::unique_ptr<Platform::UserDefaults> store;
    std::unique_ptr<Updater> updater;
    std::vector<SoftwareUpdater::Outcome> outcomes;
};

}  // namespace fixtures
