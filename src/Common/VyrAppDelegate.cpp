/*
 * Connects the application to crash reporting and to the support service. The entry points for a
 * plain request, a crash and a support link differ only in the presets they put into the support
 * context; showSupportForm() turns these into service settings, attachments and a menu, presents
 * the form and clears the context. Names and identifiers come from virtual getters that a subclass
 * overrides. When a message has been sent, the service calls back here and a confirmation is
 * shown.
 */
#include "Common/VyrAppDelegate.h"

#include "Common/VyrManager.h"
#include "Kit/BuildSettings.h"
#include "Kit/Support/SupportConsoleLog.h"
#include "Kit/Support/SupportLink.h"
#include "Kit/VyrLocalize.h"
#include "Kit/VyrLog.h"
#include "Platform/UserDefaults.h"

#include <QAction>
#include <QDesktopServices>
#include <QMenu>
#include <QMessageBox>

VyrAppDelegate::VyrAppDelegate(QObject* parent) : QObject(parent) {
    // From the start, so that a support request can carry the whole run's console.
    SupportConsoleLog::install();
}

VyrAppDelegate::~VyrAppDelegate() {
    // The service outlives this object, so its pointer must not be left behind; the comparison
    // spares a delegate that was set later.
    if (SupportService::shared().delegate() == this) SupportService::shared().setDelegate(nullptr);
}

// Runs after construction because the getters are virtual: called from the base constructor, they
// would not reach the subclass and would throw.
void VyrAppDelegate::initialize() {
    manager().setApplicationDelegate(this);
    manager().configureWithSentryDSN(sentryDNS(), sentryURL());
}

VyrManager& VyrAppDelegate::manager() const {
    return VyrManager::shared();
}

QVariantMap VyrAppDelegate::supportContext() const {
    // Returns a copy, so the lock is not held while the caller reads the map.
    std::lock_guard lock(contextMutex_);
    return supportContext_;
}

void VyrAppDelegate::setSupportContext(const QVariantMap& context) {
    std::lock_guard lock(contextMutex_);
    supportContext_ = context;
}

// These throw when first asked, not at compile time: the two Sentry getters during initialize(),
// the product name and form identifier when the form is opened.
QString VyrAppDelegate::sentryDNS() const { throw VyrMissingGetterError("sentryDNS"); }
QString VyrAppDelegate::sentryURL() const { throw VyrMissingGetterError("sentryURL"); }
QString VyrAppDelegate::githubProjectName() const { throw VyrMissingGetterError("githubProjectName"); }
QString VyrAppDelegate::repliesProductName() const { throw VyrMissingGetterError("repliesProductName"); }
QString VyrAppDelegate::repliesFormIdentifier() const {
    throw VyrMissingGetterError("repliesFormIdentifier");
}

QString VyrAppDelegate::repliesApiHost() const {
    return BuildSettings::supportApiHost();
}

void VyrAppDelegate::repliesModifyInfo(QVariantMap&) {}
void VyrAppDelegate::repliesModifyMenu(QMenu*) {}
void VyrAppDelegate::doError() {}

void VyrAppDelegate::showSupportForm(QObject* sender) {
    SupportService& service = SupportService::shared();
    const QVariantMap context = supportContext();
    service.setProductName(repliesProductName());
    service.setFormIdentifier(repliesFormIdentifier());
    service.setSupportedLanguages({QStringLiteral("en"), QStringLiteral("de")});
    service.setDelegate(this);

    QList<SupportSubject> subjects;
    // The subjects keep the order of the keys in the context, and a key that matches no subject is
    // dropped.
    for (const QString& key : context.value(QLatin1String(subjectTypesKey)).toStringList()) {
        for (SupportSubject s : {SupportSubject::General, SupportSubject::FeatureRequest,
                                 SupportSubject::Other, SupportSubject::Problem})
            if (SupportSubjects::key(s) == key) subjects << s;
    }
    // The standard list is used only when the key is absent; a present but empty list gives a form
    // without subjects.
    service.setSubjectTypes(context.contains(QLatin1String(subjectTypesKey))
                                ? subjects
                                : SupportSubjects::standard());
    service.setThreadId(context.value(QLatin1String(threadIdKey)).toString());
    service.setBody(context.value(QLatin1String(bodyKey)).toString());

    // The presence of the key decides, not its value, so even an entry of false attaches the
    // files.
    if (context.contains(QLatin1String(attachLogsKey))) attachConsoleLog();
    if (context.contains(QLatin1String(attachPrefsKey))) attachPreferences();

    // Created without a parent: the service takes it over and deletes it once a later call sets
    // another menu.
    auto* menu = new QMenu(QString());
    menu->setObjectName(QStringLiteral("supportAttachMenu"));
    QAction* prefs = menu->addAction(lc(QStringLiteral("Attach Preferences")));
    prefs->setObjectName(QStringLiteral("attachPreferences"));
    connect(prefs, &QAction::triggered, this, &VyrAppDelegate::attachPreferences);
    QAction* logs = menu->addAction(lc(QStringLiteral("Attach Log Files")));
    logs->setObjectName(QStringLiteral("attachConsoleLog"));
    connect(logs, &QAction::triggered, this, &VyrAppDelegate::attachConsoleLog);
    // Called before the service receives the menu, with the two standard actions already in it, so
    // a subclass can add to them or remove them.
    repliesModifyMenu(menu);
    service.setMenu(menu);

    QVariantMap info;
    // The manager fills the map first, which lets the subclass's hook change or remove its
    // entries.
    manager().enrichRepliesInfo(info);
    repliesModifyInfo(info);
    service.setMetadata(info);

    service.setApiHost(repliesApiHost());
    service.presentForm(sender);
    // Presets count for one form only; without this, a later plain request would open with the
    // thread or text of the earlier one.
    setSupportContext({});
}

void VyrAppDelegate::doShowSupportForm() {
    showSupportForm(sender());
}

void VyrAppDelegate::doShowSupportFormAfterCrash() {
    // The form starts with a sentence to complete and offers the problem subject alone; neither
    // attachment key is set, so nothing is attached automatically.
    setSupportContext(
        {{QLatin1String(bodyKey), lc(QStringLiteral("I did the following before the error occurred:\n\n"))},
         {QLatin1String(subjectTypesKey), QStringList{SupportSubjects::key(SupportSubject::Problem)}}});
    showSupportForm(sender());
}

void VyrAppDelegate::handleSupportURL(const QUrl& url) {
    const std::optional<QString> thread = SupportLink::threadId(url);
    // A link without a thread id is ignored, and a context set earlier stays as it is.
    if (!thread) return;
    setSupportContext(
        {{QLatin1String(threadIdKey), *thread},
         {QLatin1String(bodyKey), lc(QStringLiteral("Attached you will find the requested information."))},
         {QLatin1String(attachLogsKey), true},
         {QLatin1String(attachPrefsKey), true}});
    showSupportForm(nullptr);
}

void VyrAppDelegate::attachPreferences() {
    SupportService::shared().addAttachment(
        Platform::UserDefaults::standard().dictionaryRepresentationXML(),
        QStringLiteral("Preferences.plist"), QStringLiteral("application/x-plist"));
}

// Adds up to three files: the current log, the previous log and the console text. The last is
// added even when both logs are missing.
void VyrAppDelegate::attachConsoleLog() {
    SupportService& service = SupportService::shared();
    VyrLog& log = VyrLog::sharedObject();
    // A log that does not exist (the first run has no previous one) is not attached.
    if (const auto current = log.dataOfCurrentLogFile())
        service.addAttachment(QString::fromUtf8(*current), QStringLiteral("app.log"));
    if (const auto previous = log.dataOfPreviousLogFile())
        service.addAttachment(QString::fromUtf8(*previous), QStringLiteral("app_prev.log"));
    service.addApplicationLogAttachment();
}

void VyrAppDelegate::doOpenBugReport() {
    // The project name comes from the subclass; without an override this throws before a browser
    // is opened.
    manager().setGithubName(githubProjectName());
    QDesktopServices::openUrl(manager().urlBugReport());
}

void VyrAppDelegate::doOpenFeatureRequest() {
    manager().setGithubName(githubProjectName());
    QDesktopServices::openUrl(manager().urlFeatureRequest());
}

QString VyrAppDelegate::confirmationText() {
    return lc(QStringLiteral(
        "Please note that feature request are collected and reviewed but not answered individually."));
}

void VyrAppDelegate::supportServiceDidSendMessage(const SupportRequest&) {
    // The temporary pointer owns the alert until the end of the statement, so it lives through
    // exec(), which blocks until the user closes it.
    SupportService::confirmationAlert(confirmationText())->exec();
}
