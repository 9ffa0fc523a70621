/*
 * Starts crash reporting once and then decides, event by event, what may be sent. Log lines reach
 * the reporter through a log handler; the reporter hands each event to a filter, which drops
 * repeated problems and, except in beta builds, asks the user on the main thread. The same release
 * and user ids go into the reports, the support details and the issue links. One mutex guards the
 * ids, the delegate and the reporter, another the problems already seen; neither is recursive, so
 * no method may call a locking one while it holds the same mutex.
 */
#include "Common/VyrManager.h"

#include "Common/VyrConsentAlert.h"
#include "Common/VyrRunningApplications.h"
#include "Common/VyrSentryLogHandler.h"
#include "Kit/BuildSettings.h"
#include "Kit/Crash/CrashReporter.h"
#include "Kit/QZString.h"
#include "Kit/SystemInfo.h"
#include "Kit/Vyr.h"
#include "Kit/VyrAssert.h"
#include "Kit/VyrLocalize.h"
#include "Kit/VyrLog.h"
#include "Kit/VyrQueue.h"
#include "Platform/ByteCountFormatter.h"
#include "Platform/MainQueue.h"
#include "Platform/SettingsKeys.h"
#include "Platform/UserDefaults.h"

#include <QApplication>
#include <QMetaObject>

namespace {

// The shared manager is the one made with this build's environment.
class SharedManager : public VyrManager {
public:
    // The base class has a protected constructor and destructor, so making a manager takes a
    // derived class.
    SharedManager() : VyrManager(Environment{}) {}
};

// Expects a normalised signature with parentheses, such as "doShowSupportForm()"; the lookup gives
// -1 for an unknown method, and a null object answers nothing.
bool answers(QObject* object, const char* slot) {
    return object && object->metaObject()->indexOfMethod(slot) >= 0;
}

}  // namespace

VyrManager& VyrManager::shared() {
    // Never destroyed: the reporter's threads may still use it while the process exits.
    static VyrManager* manager = new SharedManager();
    return *manager;
}

// Fills in the addresses and the folder that were left empty, so the other methods can use them
// without a fallback of their own.
VyrManager::VyrManager(Environment environment) : environment_(std::move(environment)) {
    if (environment_.crashServiceURL.isEmpty())
        environment_.crashServiceURL = BuildSettings::crashServiceURL();
    if (environment_.issueTrackerURL.isEmpty())
        environment_.issueTrackerURL = BuildSettings::issueTrackerURL();
    if (environment_.storeDirectory.isEmpty())
        environment_.storeDirectory = CrashStore::defaultDirectory();
}

// The log handler goes first, so that no further log lines are handed to a reporter that is
// closing. The alive flag falls last: until then the filter still judges events, afterwards it
// drops them.
VyrManager::~VyrManager() {
    if (logHandler_) VyrLog::sharedObject().removeLogHandler(logHandler_.get());
    if (reporter_) reporter_->close(5000);
    *alive_ = false;
}

Platform::UserDefaults& VyrManager::defaults() const {
    return environment_.defaults ? *environment_.defaults : Platform::UserDefaults::standard();
}

// Hands out a shared copy, so the caller's reporter stays alive after the lock is released; null
// until the start-up has got that far.
std::shared_ptr<CrashReporter> VyrManager::reporter() const {
    std::lock_guard lock(mutex_);
    return reporter_;
}

// The order matters: the call is marked as done, the bundle's values are checked, the reporter
// starts with them, and only then is the log handler added, since it needs the reporter.
void VyrManager::configureWithSentryDSN(const QString& dsn, const QString& projectURLString) {
    try {
        {
            // The lock ends with this block because the banner below calls userID(), which takes
            // the same mutex and would otherwise block for good.
            std::lock_guard lock(mutex_);
            if (configured_) {
                VYR_LOG_WARNING(QStringLiteral("Crash reporting is set up already"));
                return;
            }
            configured_ = true;
            projectURLString_ = projectURLString;
        }
        {
            std::lock_guard lock(seenMutex_);
            seenProblems_.clear();
        }
        const QString organisation =
            environment_.crashServiceURL + QStringLiteral("/organizations/vestrand/");
        // The slash at the end of the prefix keeps out an organisation whose name merely begins
        // the same way.
        VYR_ASSERT(projectURLString.startsWith(organisation));

        logBanner();

        const VyrBundle& bundle = environment_.bundle;
        // The expressions read as the assertions of the bundle's values.
        const std::pair<bool, const char*> required[] = {
            {!bundle.version.isEmpty(), "!!(vqAppVersion())"},
            {!bundle.build.isEmpty(), "!!(vqAppBuild())"},
            {!bundle.name.isEmpty(), "!!(vqAppName())"},
            {!bundle.identifier.isEmpty(), "!!(vqAppID())"},
        };
        // Checked before the release string is built, as empty values would still give a string:
        // with all of them empty it would be "@+".
        for (const auto& [present, expression] : required)
            if (!present) VyrAssert::fail({}, expression, __FILE__, __LINE__, __func__);

        CrashReporter::Options options;
        options.debug = true;
        options.enableAutoSessionTracking = bundle.isBeta();
        options.release = releaseID();
        options.environment = environmentID();
        options.dsn = dsn;
        options.storeDirectory = environment_.storeDirectory;
        options.sendTimeoutMs = environment_.sendTimeoutMs;
        options.installSignalHandlers = environment_.installSignalHandlers;
        // The filter holds a plain pointer to the manager, and the reporter can outlive the
        // manager through other shared pointers. The weak flag is therefore tested before the
        // pointer is used, and a late event is dropped.
        std::weak_ptr<bool> alive = alive_;
        options.beforeSend = [this, alive](CrashEvent event) -> std::optional<CrashEvent> {
            const auto living = alive.lock();
            if (!living || !*living) return std::nullopt;
            return shouldSend(std::move(event));
        };
        auto reporter = CrashReporter::start(std::move(options));
        // userID() locks the mutex itself, so it is called before the block below and not inside
        // it.
        reporter->setUser(userID());
        {
            std::lock_guard lock(mutex_);
            reporter_ = reporter;
            didCrashLastTime_ = reporter->crashedLastRun();
        }
        if (didCrashLastTime_) VYR_LOG_INFO(QStringLiteral("Did crash last time"));
        if (auto* app = QCoreApplication::instance()) {
            // The connection holds the reporter and not the manager, so closing at quit does not
            // depend on the manager's lifetime.
            QObject::connect(app, &QCoreApplication::aboutToQuit, app,
                             [reporter] { reporter->close(3000); });
        }

        logHandler_ = std::make_shared<VyrSentryLogHandler>(reporter);
        VyrLog::sharedObject().addLogHandler(logHandler_);

        const QString className =
            environment_.applicationClassName
                ? environment_.applicationClassName()
                : (QCoreApplication::instance()
                       ? QString::fromLatin1(QCoreApplication::instance()->metaObject()->className())
                       : QString());
        // The handler is in place by now, so this error line also becomes an error event and goes
        // through the filter.
        if (className != QLatin1String("VyrApplication"))
            VYR_LOG_ERROR(QStringLiteral("Replace NSApplication in Info.plist by VyrApplication"));

        VYR_LOG_INFO(QStringLiteral("Crash reporting set up; reports go to %1 (%2)")
                         .arg(environment_.crashServiceURL,
                              reporter->isEnabled() ? QStringLiteral("with the user's consent")
                                                    : QStringLiteral("no client address: off")));
    } catch (const std::exception& e) {
        // The manager stays marked as configured after a failure, so a second call only logs the
        // warning and does not try again.
        VYR_LOG_FATAL(e);
    }
}

// Runs before the log handler is added, so these lines go to the log but do not become breadcrumbs
// of this manager's reporter.
void VyrManager::logBanner() {
    const VyrBundle& bundle = environment_.bundle;
    VYR_LOG_INFO(QStringLiteral("%1 app started").arg(bundle.name));
    VYR_LOG_INFO(QStringLiteral("  Release:   %1").arg(releaseID()));
    VYR_LOG_INFO(QStringLiteral("  ID:        %1").arg(userID()));
    VYR_LOG_INFO(QStringLiteral("  Machine:   %1").arg(systemMachine()));
    VYR_LOG_INFO(QStringLiteral("  OS:        %1").arg(SystemInfo::operatingSystemVersion()));
    VYR_LOG_INFO(QStringLiteral("  Memory:    %1")
                     .arg(Platform::ByteCountFormatter::memorySize(SystemInfo::physicalMemoryBytes())));
    VYR_LOG_INFO(QStringLiteral("  CPUs:      %1").arg(SystemInfo::processorCount()));
}

QString VyrManager::releaseID() const {
    return environment_.bundle.releaseID();
}

QString VyrManager::environmentID() const {
    return QStringLiteral("linux");
}

// The lock is held through lookup and creation, so two threads cannot each make an id. The result
// is kept in memory: a value stored later under either key has no effect until the next start.
QString VyrManager::userID() {
    std::lock_guard lock(mutex_);
    if (!userID_.isEmpty()) return userID_;
    Platform::UserDefaults& store = defaults();
    QString id = store.stringForKey(QLatin1String(Platform::SettingsKey::SparkleAppID));
    if (id.isEmpty()) id = store.stringForKey(QLatin1String(Platform::SettingsKey::AppUserID));
    if (id.isEmpty()) {
        id = Vyr::uidShort();
        store.setString(id, QLatin1String(Platform::SettingsKey::AppUserID));
        // Written out at once, so that the next run finds the same id even if this one ends in a
        // crash.
        store.synchronize();
    }
    userID_ = id;
    return id;
}

QString VyrManager::projectURLString() const {
    std::lock_guard lock(mutex_);
    return projectURLString_;
}

void VyrManager::setGithubName(const QString& name) {
    std::lock_guard lock(mutex_);
    githubName_ = name;
}

QString VyrManager::githubName() const {
    std::lock_guard lock(mutex_);
    return githubName_;
}

void VyrManager::setApplicationDelegate(QObject* delegate) {
    std::lock_guard lock(mutex_);
    applicationDelegate_ = delegate;
}

// Gives null once the delegate has been destroyed, as the weak pointer clears itself.
QObject* VyrManager::applicationDelegate() const {
    std::lock_guard lock(mutex_);
    return applicationDelegate_.data();
}

// An event without a message is known by a general text, and that text is also what repeats are
// matched by: two different events without a message count as one problem, and the second is
// dropped. The check for repeats comes before the beta test, so beta builds send a problem once
// per run too.
std::optional<CrashEvent> VyrManager::shouldSend(CrashEvent event) {
    // The lines in this filter are logged as infos on purpose: an error line would come back
    // through the log handler as a new event.
    VYR_LOG_INFO(QStringLiteral("Should send? Event = %1").arg(event.description()));
    QString problem = event.message;
    if (problem.isEmpty()) {
        // May still be null when an event arrives while the reporter is starting; the general
        // error text is used then.
        const auto current = reporter();
        problem = current && current->crashedLastRun()
                      ? lc(QStringLiteral("%@ crashed in the previous run"))
                            .replace(QStringLiteral("%@"), environment_.bundle.name)
                      : lc(QStringLiteral("An error occured"));
    }
    {
        // Looking up and noting happen under one lock, so of two threads with the same problem
        // only one goes on. The lock is released before the question, which can stay open for
        // long.
        std::lock_guard lock(seenMutex_);
        if (seenProblems_.contains(problem)) {
            VYR_LOG_INFO(QStringLiteral("Do not send, already seen"));
            return std::nullopt;
        }
        // Noted before the question, so that a refused problem is not asked about again.
        seenProblems_.insert(problem);
    }
    if (environment_.bundle.isBeta() || askUserConsentWithMessage(problem)) {
        VYR_LOG_INFO(QStringLiteral("Will send bug report with eventId=%1").arg(event.eventId));
        return event;
    }
    VYR_LOG_INFO(QStringLiteral("Will NOT send bug report with eventId=%1").arg(event.eventId));
    return std::nullopt;
}

// Consent starts as false and only a Send button sets it, so every other way out is a refusal.
bool VyrManager::askUserConsentWithMessage(const QString& problem) {
    bool consent = false;
    // The block writes to a local variable by reference, so this call must not return before the
    // block has run.
    VyrQueue::main(
        [&] {
            // Without widgets there is nobody to ask, and nothing leaves the machine.
            if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
            // A weak pointer, because the modal alert runs an event loop in which the delegate can
            // be destroyed.
            QPointer<QObject> delegate = applicationDelegate();
            const bool afterCrash = answers(delegate, "doShowSupportFormAfterCrash()");
            const bool plain = answers(delegate, "doShowSupportForm()");
            switch (VyrConsentAlert::run(problem, afterCrash || plain)) {
            case VyrConsentAlert::Answer::Send: consent = true; break;
            case VyrConsentAlert::Answer::SendAndSupport:
                consent = true;
                // After the alert has closed and the filter has returned.
                Platform::MainQueue::async([delegate, afterCrash] {
                    if (!delegate) return;
                    // Takes the bare method name, unlike the lookup above, which needs the
                    // parentheses. When the delegate has both forms, the after-crash one is
                    // opened.
                    QMetaObject::invokeMethod(delegate, afterCrash ? "doShowSupportFormAfterCrash"
                                                                   : "doShowSupportForm");
                });
                break;
            case VyrConsentAlert::Answer::Cancel: consent = false; break;
            }
        },
        false);
    return consent;
}

// Gives an empty string when the system query throws, so the banner and the start-up go on.
QString VyrManager::systemMachine() {
    try {
        return SystemInfo::machine();
    } catch (const std::exception& e) {
        VYR_LOG_ERROR(QStringLiteral("System Info Error: %1").arg(QString::fromUtf8(e.what())));
        return {};
    }
}

qint64 VyrManager::systemPhysicalMemoryInGB() {
    try {
        // Shifting by 30 divides by 1024³ and rounds down: 17179869184 bytes give 16, and anything
        // below one such unit gives 0.
        return SystemInfo::physicalMemoryBytes() >> 30;
    } catch (const std::exception& e) {
        VYR_LOG_ERROR(QStringLiteral("System Info Error: %1").arg(QString::fromUtf8(e.what())));
        return 0;
    }
}

// On failure the exception's text takes the place of the list, so the support request shows why it
// is absent.
QString VyrManager::runningApplicationsBundleIdentifiers() {
    try {
        const QStringList running = environment_.runningApplications
                                        ? environment_.runningApplications()
                                        : VyrRunningApplications::onSessionBus();
        return VyrRunningApplications::format(running);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
}

// Changes the caller's map and returns the same one. Existing entries under these keys are
// replaced, and those added before an exception stay.
QVariantMap& VyrManager::enrichRepliesInfo(QVariantMap& info) {
    try {
        const QString page = projectURLString();
        // The page must already have a query part, since "&" continues it. The parts are joined
        // with + because arg() would take the "%3" in "%3A" for a place marker.
        if (!page.isEmpty())
            info.insert(QStringLiteral("App Sentry User URL"),
                        page + QStringLiteral("&query=user%3Aid%3A") + userID());
        info.insert(QStringLiteral("App User UID"), userID());
        info.insert(QStringLiteral("Hardware Memory"),
                    QStringLiteral("%1 GB").arg(systemPhysicalMemoryInGB()));
        info.insert(QStringLiteral("XX Running Apps"), runningApplicationsBundleIdentifiers());
    } catch (const std::exception& e) {
        VYR_LOG_WARNING(QStringLiteral("Exception %1").arg(QString::fromUtf8(e.what())));
    }
    return info;
}

// The body format needs %1 for the release and %2 for the user id. The body is encoded before it
// goes into the link, so its line breaks and "&" cannot end the parameter. All four values are
// filled in by one arg() call, which does not search inserted text for markers; chained calls
// could mistake the encoded body's percent signs for them.
QUrl VyrManager::issueLink(const QString& label, const QString& bodyFormat) {
    QString repository = githubName();
    if (repository.isEmpty()) repository = QStringLiteral("morvale");
    const QString body = bodyFormat.arg(releaseID(), userID());
    return QZString::URL(environment_.issueTrackerURL +
                         QStringLiteral("/vestrand/%1/issues/new?labels=%2,%3&body=%4")
                             .arg(repository, environmentID(), label, QZString::urlEncode(body)));
}

QUrl VyrManager::urlBugReport() {
    return issueLink(QStringLiteral("bug_report"),
                     QStringLiteral("Please describe how the error can be reproduced:\n\n\n"
                                    "App Version Info:\n%1 %2"));
}

QUrl VyrManager::urlFeatureRequest() {
    return issueLink(QStringLiteral("feature_request"),
                     QStringLiteral("Please explain your idea to make the app better:\n\n\n"
                                    "App Version Info:\n%1 %2"));
}

void VyrManager::crash() {
    CrashReporter::crash();
}
