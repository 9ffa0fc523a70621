#pragma once

#include "Kit/Update/AppcastItem.h"
#include "Kit/Update/BundleInfo.h"
#include "Kit/Update/FeedFetcher.h"
#include "Kit/Update/UpdateClock.h"
#include "Kit/Update/UpdateUserDriver.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

class SoftwareUpdaterDelegate;

namespace Platform {
class UserDefaults;
}

// Checks an update feed for a release newer than the running build: in the background on a
// schedule, and on the user's request. It never downloads or installs anything itself; the
// user's "Download" opens the release's address with the desktop, where the package manager or
// the browser takes over.
//
// Background checks show something only when there is an update the user has not put off
// ("Skip This Version", "Remind Me Later"); interactive checks always answer: the update, "up to
// date", or what went wrong. Main thread only.
class SoftwareUpdater : public QObject {
    Q_OBJECT
public:
    struct Outcome {
        enum class Kind { UpdateFound, UpToDate, Failed, Cancelled };
        Kind kind = Kind::UpToDate;
        bool interactive = false;
        bool shown = false;  // whether the user was told
        AppcastItem item;    // for UpdateFound
        QString message;     // for Failed
    };

    // How long background checks stay quiet about a release after "Remind Me Later".
    static constexpr qint64 remindLaterSeconds = 24 * 60 * 60;

    explicit SoftwareUpdater(const BundleInfo& bundle, QObject* parent = nullptr);
    ~SoftwareUpdater() override;

    const BundleInfo& bundle() const { return bundle_; }

    QString userAgentString() const { return userAgent_; }
    void setUserAgentString(const QString& userAgent) { userAgent_ = userAgent; }
    SoftwareUpdaterDelegate* delegate() const { return delegate_; }
    void setDelegate(SoftwareUpdaterDelegate* delegate);
    // Kept for those who ask; releases are never fetched on their own here.
    bool automaticallyDownloadsUpdates() const { return automaticallyDownloads_; }
    void setAutomaticallyDownloadsUpdates(bool on) { automaticallyDownloads_ = on; }
    bool automaticallyChecksForUpdates() const { return automaticallyChecks_; }
    void setAutomaticallyChecksForUpdates(bool on);
    bool sendsSystemProfile() const { return sendsSystemProfile_; }
    void setSendsSystemProfile(bool on) { sendsSystemProfile_ = on; }
    // Seconds between automatic checks.
    double updateCheckInterval() const { return interval_; }
    void setUpdateCheckInterval(double seconds);
    // The feed; an empty URL means none.
    QUrl feedURL() const { return feedURL_; }
    void setFeedURL(const QUrl& url);

    // The edges: what the user sees, the clock of the schedule, the settings store (the
    // application's own unless set) and the fetcher with its limits.
    void setUserDriver(std::shared_ptr<UpdateUserDriver> driver) { driver_ = std::move(driver); }
    void setClock(std::shared_ptr<UpdateClock> clock);
    void setUserDefaults(Platform::UserDefaults* defaults) { defaults_ = defaults; }
    FeedFetcher& fetcher() { return *fetcher_; }

    void checkForUpdatesInBackground();
    void checkForUpdatesInteractively();
    bool isChecking() const { return checking_; }

    // The feed address with the parameters a request made now carries.
    QUrl requestURL() const;
    // When the check interval counts from; none before the first schedule.
    std::optional<QDateTime> lastUpdateCheckDate() const;

signals:
    void checkFinished(const SoftwareUpdater::Outcome& outcome);

private:
    void startCheck(bool interactive);
    void cancelCheck();
    void feedFetched(const FeedFetcher::Result& result);
    void present(const AppcastItem& item, const QString& notes);
    void handleChoice(const AppcastItem& item, UpdateUserDriver::Choice choice);
    void fail(const QString& message, const QString& detail);
    void finish(Outcome outcome);
    bool quietAbout(const AppcastItem& item) const;
    void reschedule();
    void automaticCheckDue();
    std::optional<bool> permission() const;
    QString comparedVersion() const;
    QString shownVersion() const;
    Platform::UserDefaults& defaults() const;

    BundleInfo bundle_;
    QString userAgent_;
    SoftwareUpdaterDelegate* delegate_ = nullptr;
    bool automaticallyDownloads_ = false;
    bool automaticallyChecks_ = false;
    bool sendsSystemProfile_ = false;
    double interval_ = 24 * 60 * 60;
    QUrl feedURL_;

    std::shared_ptr<UpdateUserDriver> driver_;
    std::shared_ptr<UpdateClock> clock_;
    Platform::UserDefaults* defaults_ = nullptr;
    FeedFetcher* fetcher_;

    bool checking_ = false;
    bool interactive_ = false;
    bool alertOpen_ = false;
    bool askingPermission_ = false;
};
