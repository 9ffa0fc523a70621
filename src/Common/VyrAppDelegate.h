#pragma once

#include "Common/Support/SupportService.h"

#include <QObject>
#include <QUrl>
#include <QVariantMap>

#include <memory>
#include <mutex>
#include <stdexcept>
#include <utility>

class QMenu;
class VyrManager;

// A configuration getter that the application's delegate does not supply.
class VyrMissingGetterError : public std::logic_error {
public:
    explicit VyrMissingGetterError(const char* getter)
        : std::logic_error(std::string(getter) + " missing") {}
};

// The base of the application's delegate: starts crash reporting when it is made, and gives
// the application its support features: the support form (preset after a crash report or by a
// "quillo://support?threadId=…" link), its attachments (the settings, the log files), and the
// links to new bug reports and feature requests.
//
// Make a delegate with create<T>(): it constructs the delegate, then runs initialize(), which
// here calls VyrManager::shared().configureWithSentryDSN(sentryDNS(), sentryURL()); a
// subclass's initialize() calls this one first, then does its own start-up (settings, ...).
// Main thread only.
class VyrAppDelegate : public QObject, public SupportServiceDelegate {
    Q_OBJECT

public:
    // Keys of supportContext().
    static constexpr const char* threadIdKey = "threadId";
    static constexpr const char* bodyKey = "body";
    static constexpr const char* subjectTypesKey = "subjectTypes";  // list of subject keys
    static constexpr const char* attachLogsKey = "attachLogs";
    static constexpr const char* attachPrefsKey = "attachPrefs";

    template <class Delegate, class... Args>
    static std::unique_ptr<Delegate> create(Args&&... args) {
        std::unique_ptr<Delegate> delegate(new Delegate(std::forward<Args>(args)...));
        delegate->initialize();
        return delegate;
    }

    ~VyrAppDelegate() override;

    // The presets of the next support form; read once, and cleared, by showSupportForm().
    QVariantMap supportContext() const;
    void setSupportContext(const QVariantMap& context);

    // Configuration that the application's delegate supplies; here each throws
    // VyrMissingGetterError ("sentryDNS missing", ...).
    virtual QString sentryDNS() const;
    virtual QString sentryURL() const;
    virtual QString githubProjectName() const;
    virtual QString repliesProductName() const;
    virtual QString repliesFormIdentifier() const;
    // The support service's address: the build's.
    virtual QString repliesApiHost() const;

    // Hooks for subclasses: the metadata and the attach menu before the service gets them.
    virtual void repliesModifyInfo(QVariantMap& info);
    virtual void repliesModifyMenu(QMenu* menu);

    // A link of the application's own scheme: host "support" with "threadId" opens the form
    // for that conversation with the log files and the settings attached.
    virtual void handleSupportURL(const QUrl& url);

    void supportServiceDidSendMessage(const SupportRequest& request) override;

    // The confirmation after a sent message.
    static QString confirmationText();

public slots:
    void showSupportForm(QObject* sender = nullptr);
    void doShowSupportForm();
    void doShowSupportFormAfterCrash();
    void attachPreferences();
    void attachConsoleLog();
    void doOpenBugReport();
    void doOpenFeatureRequest();
    void doError();

protected:
    explicit VyrAppDelegate(QObject* parent = nullptr);
    virtual void initialize();
    // The crash-reporting manager this delegate works with.
    virtual VyrManager& manager() const;

private:
    mutable std::mutex contextMutex_;
    QVariantMap supportContext_;
};
