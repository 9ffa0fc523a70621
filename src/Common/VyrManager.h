#pragma once

#include "Common/VyrBundle.h"
#include "Kit/Crash/CrashEvent.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class CrashReporter;
namespace Platform {
class UserDefaults;
}

// The process's crash-reporting manager: starts the crash reporter with the release and an
// anonymous user, writes the start banner, turns log lines into breadcrumbs and error events
// (VyrSentryLogHandler), and asks the user before a report leaves the machine (beta builds
// send without asking). It also gathers what support requests carry about the system, and
// builds the issue-tracker links.
//
// Start-up order of the application: VyrManager::shared().configureWithSentryDSN(dsn, page)
// first of all (VyrAppDelegate does it when it is made), before settings, windows or documents.
class VyrManager {
public:
    // What the manager works with; the process's manager takes this build's values. A separate
    // environment makes a separate manager (tests, tools).
    struct Environment {
        VyrBundle bundle = VyrBundle::main();
        Platform::UserDefaults* defaults = nullptr;  // none: the standard store
        QString storeDirectory;                     // empty: CrashStore's default folder
        int sendTimeoutMs = 15000;
        bool installSignalHandlers = true;
        QString crashServiceURL;   // empty: the build's
        QString issueTrackerURL;   // empty: the build's
        // The class of the application object; none: asked of the application object.
        std::function<QString()> applicationClassName;
        // The desktop's running applications; none: the session bus's applications.
        std::function<QStringList()> runningApplications;
    };

    // Made once, on the first call, also when threads call at once.
    static VyrManager& shared();

    VyrManager(const VyrManager&) = delete;
    VyrManager& operator=(const VyrManager&) = delete;

    // The start-up; once per manager. Never throws: a failure is logged at fatal level and the
    // rest of the start-up is left out.
    void configureWithSentryDSN(const QString& dsn, const QString& projectURLString);

    // "<app id>@<version>+<build>".
    QString releaseID() const;
    // "linux": the platform this build runs on, and the label of its issue links.
    QString environmentID() const;
    // "SparkleAppID" when set, else "AppUserID", else a new one stored under "AppUserID".
    QString userID();
    bool didCrashLastTime() const { return didCrashLastTime_; }
    QString projectURLString() const;
    const VyrBundle& bundle() const { return environment_.bundle; }

    // The repository of the issue links; "morvale" when none is set.
    void setGithubName(const QString& name);
    QString githubName() const;

    // The object whose support actions ("doShowSupportFormAfterCrash", "doShowSupportForm")
    // the consent alert offers; VyrAppDelegate registers itself.
    void setApplicationDelegate(QObject* delegate);
    QObject* applicationDelegate() const;

    // Runs the consent alert on the main thread and waits for the answer; any thread.
    bool askUserConsentWithMessage(const QString& problem);

    QString systemMachine();
    qint64 systemPhysicalMemoryInGB();
    // The running applications' identifiers, each once, sorted without regard to case,
    // without the desktop's own services ("org.freedesktop."), one a line.
    QString runningApplicationsBundleIdentifiers();
    // Adds "App Sentry User URL" (with a project page), "App User UID", "Hardware Memory" and
    // "XX Running Apps".
    QVariantMap& enrichRepliesInfo(QVariantMap& info);

    QUrl urlBugReport();
    QUrl urlFeatureRequest();

    // Ends the process as a crash would.
    [[noreturn]] static void crash();

    // The before-send filter: the problem text is asked about once per run; a beta build
    // sends without asking.
    std::optional<CrashEvent> shouldSend(CrashEvent event);

    std::shared_ptr<CrashReporter> reporter() const;

protected:
    explicit VyrManager(Environment environment);
    virtual ~VyrManager();

private:
    Platform::UserDefaults& defaults() const;
    QUrl issueLink(const QString& label, const QString& bodyFormat);
    void logBanner();

    Environment environment_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    mutable std::mutex mutex_;
    QString userID_;
    QString projectURLString_;
    QString githubName_;
    QPointer<QObject> applicationDelegate_;
    bool configured_ = false;
    bool didCrashLastTime_ = false;
    std::shared_ptr<CrashReporter> reporter_;
    std::shared_ptr<class VyrSentryLogHandler> logHandler_;

    std::mutex seenMutex_;
    QSet<QString> seenProblems_;
};
