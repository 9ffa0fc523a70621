/*
 * Decides when to check the feed, what the answer means and whether the user hears of it. A check
 * runs from startCheck() through the fetcher to feedFetched(), which ends it as failed, up to date
 * or found, with a second fetch when the notes are on a page of their own. A started check that is
 * not replaced by a newer request ends in finish(), which clears checking_, stores the time and
 * lets reschedule() set the clock for the next one. The settings store carries the last check, the
 * permission and the put-off releases from run to run.
 */
#include "Kit/Update/SoftwareUpdater.h"

#include "Kit/QZString.h"
#include "Kit/Update/Appcast.h"
#include "Kit/Update/SoftwareUpdaterDelegate.h"
#include "Kit/Update/SystemProfile.h"
#include "Kit/Update/VersionComparator.h"
#include "Kit/VyrLocalize.h"
#include "Kit/VyrLog.h"
#include "Platform/SettingsKeys.h"
#include "Platform/UserDefaults.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace Key = Platform::SettingsKey;

namespace {

QString fetchFailureMessage(const FeedFetcher::Result& result) {
    switch (result.error) {
        case FeedFetcher::Error::UnsupportedAddress:
            return lc(QStringLiteral("The update feed's address is not a web address."));
        case FeedFetcher::Error::TimedOut:
            return lc(QStringLiteral("The update server did not answer in time."));
        case FeedFetcher::Error::TooManyRedirects:
            return lc(QStringLiteral("The update server redirected too many times."));
        case FeedFetcher::Error::HttpStatus:
            return lc(QStringLiteral("The update server answered with status %1."))
                .arg(result.status);
        case FeedFetcher::Error::Network:
        case FeedFetcher::Error::None:
            break;
    }
    return lc(QStringLiteral("The update server could not be reached."));
}

QString feedFailureMessage(Appcast::Error error) {
    switch (error) {
        case Appcast::Error::NotAFeed:
            return lc(QStringLiteral("The update information could not be read."));
        case Appcast::Error::NoItems:
            return lc(QStringLiteral("The update feed lists no releases."));
        case Appcast::Error::InvalidVersion:
            return lc(QStringLiteral("The update feed gives no version that can be compared."));
        case Appcast::Error::NoWebAddress:
            return lc(QStringLiteral("The update feed gives no address to download from."));
        case Appcast::Error::None:
            break;
    }
    // Reached for None alone, which feedFetched() does not pass on.
    return QString();
}

QString encodedParameters(const UpdateFeedParameters& parameters) {
    QStringList pairs;
    // Keys and values are encoded separately before joining, so the = and & added here stay plain
    // separators.
    for (const UpdateFeedParameter& parameter : parameters)
        pairs.append(QZString::urlEncode(parameter.key) + QLatin1Char('=') +
                     QZString::urlEncode(parameter.value));
    return pairs.join(QLatin1Char('&'));
}

}  // namespace

// No schedule starts here: automatic checks are off and no feed is set until the setters change
// that, and those call reschedule(). The fetcher is a child object and is deleted with this one.
SoftwareUpdater::SoftwareUpdater(const BundleInfo& bundle, QObject* parent)
    : QObject(parent),
      bundle_(bundle),
      clock_(std::make_shared<SystemUpdateClock>()),
      fetcher_(new FeedFetcher(this)) {}

SoftwareUpdater::~SoftwareUpdater() {
    // The clock is shared and may outlive this object, while its pending callback holds a plain
    // this.
    clock_->cancel();
}

// The delegate is not owned. It has a say in permission(), so changing it can start or stop the
// schedule.
void SoftwareUpdater::setDelegate(SoftwareUpdaterDelegate* delegate) {
    delegate_ = delegate;
    reschedule();
}

void SoftwareUpdater::setAutomaticallyChecksForUpdates(bool on) {
    automaticallyChecks_ = on;
    reschedule();
}

void SoftwareUpdater::setUpdateCheckInterval(double seconds) {
    interval_ = seconds;
    reschedule();
}

void SoftwareUpdater::setFeedURL(const QUrl& url) {
    feedURL_ = url;
    reschedule();
}

// The old clock is cancelled before it is let go, as another owner could keep it alive and its
// callback would still fire. The new one must not be null, since reschedule() uses it at once.
void SoftwareUpdater::setClock(std::shared_ptr<UpdateClock> clock) {
    clock_->cancel();
    clock_ = std::move(clock);
    reschedule();
}

Platform::UserDefaults& SoftwareUpdater::defaults() const {
    return defaults_ ? *defaults_ : Platform::UserDefaults::standard();
}

// Keeps the query the feed address already has and appends the delegate's parameters, then the
// profile's. A feed ending in ?a=1 with an added b=2 gives ?a=1&b=2. Without a usable feed the
// result is an empty URL.
QUrl SoftwareUpdater::requestURL() const {
    if (!feedURL_.isValid() || feedURL_.isEmpty()) return QUrl();
    UpdateFeedParameters parameters;
    if (delegate_) parameters += delegate_->feedParameters(sendsSystemProfile_);
    if (sendsSystemProfile_) parameters += SystemProfile::parameters(bundle_);
    QUrl url = feedURL_;
    QString query = url.query(QUrl::FullyEncoded);
    const QString added = encodedParameters(parameters);
    if (!added.isEmpty()) query += (query.isEmpty() ? QString() : QStringLiteral("&")) + added;
    // Both halves of the query are percent-encoded by now, so it is set as it stands, with no
    // tolerant correction of its percent signs.
    if (!query.isEmpty()) url.setQuery(query, QUrl::StrictMode);
    return url;
}

std::optional<QDateTime> SoftwareUpdater::lastUpdateCheckDate() const {
    const std::optional<qint64> seconds = defaults().integerValue(Key::UpdateLastCheckTime);
    if (!seconds) return std::nullopt;
    return QDateTime::fromSecsSinceEpoch(*seconds, Qt::UTC);
}

// The build comes first, as releases are compared by it. With neither value known, "0" stands in,
// which sorts below a version such as 1.0.
QString SoftwareUpdater::comparedVersion() const {
    return bundle_.version.value_or(bundle_.shortVersion.value_or(QStringLiteral("0")));
}

// The reverse order of comparedVersion(): people see the short version, and the build only when
// there is no other.
QString SoftwareUpdater::shownVersion() const {
    return bundle_.shortVersion.value_or(bundle_.version.value_or(QString()));
}

// ---- The schedule

std::optional<bool> SoftwareUpdater::permission() const {
    // A delegate that wants no prompt counts as a yes and overrides a stored answer. Otherwise an
    // empty result means the user has not been asked yet, which callers must keep apart from a no.
    if (delegate_ && !delegate_->shouldPromptForPermissionToCheckForUpdates()) return true;
    return defaults().boolValue(Key::UpdateAutomaticChecksAllowed);
}

// Brings the clock in line with the current settings. It can be called at any time and repeatedly,
// because schedule() replaces what was pending.
void SoftwareUpdater::reschedule() {
    const std::optional<bool> allowed = permission();
    // Only a stored no stops the schedule. An open question does not, since the prompt appears
    // when the first check falls due.
    if (!automaticallyChecks_ || feedURL_.isEmpty() || !feedURL_.isValid() ||
        (allowed && !*allowed)) {
        clock_->cancel();
        return;
    }
    const QDateTime now = clock_->now();
    std::optional<QDateTime> last = lastUpdateCheckDate();
    if (!last) {
        // The first schedule ever: the interval counts from now, so that a run shorter than
        // the interval still brings the check closer for the next run.
        defaults().setInteger(now.toSecsSinceEpoch(), Key::UpdateLastCheckTime);
        defaults().synchronize();
        last = now;
    }
    // The due time is counted from the last check, not from now. With an interval of 86400
    // seconds, a check 80000 seconds ago leaves a wait of 6400000 ms, while one 90000 seconds ago
    // is overdue and the negative wait becomes 0.
    const qint64 dueMs = last->toMSecsSinceEpoch() + qint64(std::llround(interval_ * 1000.0));
    clock_->schedule(std::max<qint64>(0, dueMs - now.toMSecsSinceEpoch()),
                     [this] { automaticCheckDue(); });
}

void SoftwareUpdater::automaticCheckDue() {
    if (checking_ || askingPermission_) return;  // the running check schedules the next one
    const std::optional<bool> allowed = permission();
    if (!allowed) {
        // Without a driver there is nobody to ask, and without an answer no automatic check runs.
        if (!driver_) return;
        // Set before the driver is called, since it may answer at once. While it is set, a clock
        // that fires again after a changed setting does not bring up a second prompt.
        askingPermission_ = true;
        driver_->requestPermission([this](bool yes) {
            askingPermission_ = false;
            defaults().setBool(yes, Key::UpdateAutomaticChecksAllowed);
            defaults().synchronize();
            // After a yes, the check itself schedules the next one when it finishes. After a no,
            // reschedule() finds the stored answer and cancels the clock.
            if (yes)
                checkForUpdatesInBackground();
            else
                reschedule();
        });
        return;
    }
    if (*allowed) checkForUpdatesInBackground();
}

// ---- A check

void SoftwareUpdater::checkForUpdatesInBackground() {
    startCheck(false);
}

void SoftwareUpdater::checkForUpdatesInteractively() {
    startCheck(true);
}

// Both kinds of check start here; the flag decides whether the user sees progress, errors and an
// "up to date" answer.
void SoftwareUpdater::startCheck(bool interactive) {
    if (checking_) {
        // A background check never interrupts one that runs; the user's request restarts it,
        // so that it answers for the feed set now.
        if (!interactive) return;
        // This also drops the fetcher's callback, so the replaced check ends without an outcome of
        // its own.
        fetcher_->cancel();
        checking_ = false;
    }
    // Returns without finish(), so a check that had no feed to ask neither counts as the last
    // check nor moves the schedule.
    if (feedURL_.isEmpty() || !feedURL_.isValid()) {
        Outcome outcome;
        outcome.kind = Outcome::Kind::Failed;
        outcome.interactive = interactive;
        outcome.message = lc(QStringLiteral("No update feed is set."));
        if (interactive && driver_) {
            driver_->showUpdateError(outcome.message);
            outcome.shown = true;
        }
        emit checkFinished(outcome);
        return;
    }
    // Set before the driver receives its cancel callback, because cancelCheck() ignores calls
    // while no check is running.
    checking_ = true;
    interactive_ = interactive;
    if (interactive && driver_) driver_->showCheckInProgress([this] { cancelCheck(); });
    fetcher_->fetch(requestURL(), userAgent_,
                    [this](const FeedFetcher::Result& result) { feedFetched(result); });
}

void SoftwareUpdater::cancelCheck() {
    // A cancel that arrives after the check has ended must not report a second outcome.
    if (!checking_) return;
    fetcher_->cancel();
    Outcome outcome;
    outcome.kind = Outcome::Kind::Cancelled;
    outcome.interactive = interactive_;
    finish(outcome);
}

// Sorts the fetched feed into one of the possible endings. Each path has to reach finish(),
// directly or through fail() or present(); otherwise checking_ would stay set and block later
// background checks.
void SoftwareUpdater::feedFetched(const FeedFetcher::Result& result) {
    if (result.error != FeedFetcher::Error::None) {
        fail(fetchFailureMessage(result), result.detail);
        return;
    }
    const Appcast::Result feed = Appcast::parse(result.data, result.url);
    if (feed.error != Appcast::Error::None) {
        fail(feedFailureMessage(feed.error), feed.detail);
        return;
    }
    const std::optional<AppcastItem> best = Appcast::bestItem(feed.items, comparedVersion());
    if (!best) {
        Outcome outcome;
        outcome.kind = Outcome::Kind::UpToDate;
        outcome.interactive = interactive_;
        if (interactive_ && driver_) {
            driver_->dismissCheckInProgress();
            driver_->showUpToDate(shownVersion());
            outcome.shown = true;
        }
        finish(outcome);
        return;
    }
    VYR_LOG_INFO(QStringLiteral("Update available: %1 (%2)").arg(best->displayVersion, best->version));
    // A release that is put off, or that nobody can show, still ends as UpdateFound with shown
    // left false, so receivers of checkFinished learn of it. Interactive checks skip quietAbout(),
    // so asking by hand also brings up a skipped release.
    if ((!interactive_ && quietAbout(*best)) || !driver_) {
        Outcome outcome;
        outcome.kind = Outcome::Kind::UpdateFound;
        outcome.interactive = interactive_;
        outcome.item = *best;
        finish(outcome);
        return;
    }
    // The notes go through the same fetcher while checking_ stays set, so cancelCheck() works in
    // this phase too. The item is copied because the callback runs after this function has
    // returned.
    if (best->notes.isEmpty() && best->releaseNotesURL.isValid()) {
        const AppcastItem item = *best;
        fetcher_->fetch(item.releaseNotesURL, userAgent_,
                        [this, item](const FeedFetcher::Result& notes) {
                            // Without its notes the update is still worth showing.
                            present(item, notes.error == FeedFetcher::Error::None
                                              ? QString::fromUtf8(notes.data)
                                              : QString());
                        });
        return;
    }
    present(*best, best->notes);
}

void SoftwareUpdater::present(const AppcastItem& item, const QString& notes) {
    // The driver is used untested here: feedFetched() comes this way only when one is set.
    driver_->dismissCheckInProgress();
    // Set before the alert is shown, since the reply may come at once and handleChoice() clears
    // the flag.
    alertOpen_ = true;
    driver_->showUpdateFound(item, shownVersion(), notes, item.releaseNotesURL, interactive_,
                             [this, item](UpdateUserDriver::Choice choice) {
                                 handleChoice(item, choice);
                             });
    // The check ends when the alert is up, not when the user answers. The choice may come much
    // later, which is why the reply holds its own copy of the item.
    Outcome outcome;
    outcome.kind = Outcome::Kind::UpdateFound;
    outcome.interactive = interactive_;
    outcome.shown = true;
    outcome.item = item;
    finish(outcome);
}

void SoftwareUpdater::handleChoice(const AppcastItem& item, UpdateUserDriver::Choice choice) {
    alertOpen_ = false;
    Platform::UserDefaults& store = defaults();
    switch (choice) {
        case UpdateUserDriver::Choice::Download:
            // Tested again because the driver can have been replaced or removed while the alert
            // was open.
            if (driver_) driver_->openURL(item.downloadURL);
            return;
        case UpdateUserDriver::Choice::SkipThisVersion:
            // Stores the build, not the version shown, as quietAbout() compares builds.
            store.setString(item.version, Key::UpdateSkippedVersion);
            store.synchronize();
            return;
        case UpdateUserDriver::Choice::RemindMeLater:
            // Version and time belong together: the day of quiet covers this release alone, and a
            // different one found in the meantime is still shown.
            store.setString(item.version, Key::UpdateRemindLaterVersion);
            store.setInteger(clock_->now().toSecsSinceEpoch() + remindLaterSeconds,
                             Key::UpdateRemindLaterTime);
            store.synchronize();
            return;
        // Nothing is stored, so the next background check may show the same release again.
        case UpdateUserDriver::Choice::Dismissed:
            return;
    }
}

// Tells whether a background check should keep a found release to itself.
bool SoftwareUpdater::quietAbout(const AppcastItem& item) const {
    // The driver would replace an open alert, so a background check leaves the one the user is
    // reading alone.
    if (alertOpen_) return true;
    const Platform::UserDefaults& store = defaults();
    const std::optional<QString> skipped = store.stringValue(Key::UpdateSkippedVersion);
    // Skipping covers the chosen version and those below it: after skipping 2.0, a feed offering
    // 1.9 or 2.0 stays quiet, while 2.1 is shown.
    if (skipped && !skipped->isEmpty() && VersionComparator::compare(item.version, *skipped) <= 0)
        return true;
    const std::optional<QString> remind = store.stringValue(Key::UpdateRemindLaterVersion);
    const std::optional<qint64> until = store.integerValue(Key::UpdateRemindLaterTime);
    // Both stored values must exist and the version must match as text. Once the time is reached,
    // the release is shown again.
    return remind && until && *remind == item.version &&
           clock_->now().toSecsSinceEpoch() < *until;
}

void SoftwareUpdater::fail(const QString& message, const QString& detail) {
    // The detail goes to the log only; the user gets the plain message. Passing both texts to one
    // arg() call keeps a percent sequence inside the message from being taken as a placeholder.
    VYR_LOG_WARNING(QStringLiteral("Update check failed: %1%2")
                        .arg(message, detail.isEmpty() ? QString() : QStringLiteral(" (") + detail + QLatin1Char(')')));
    Outcome outcome;
    outcome.kind = Outcome::Kind::Failed;
    outcome.interactive = interactive_;
    outcome.message = message;
    // A background check fails without disturbing the user; its outcome still goes out through
    // checkFinished.
    if (interactive_ && driver_) {
        driver_->dismissCheckInProgress();
        driver_->showUpdateError(message);
        outcome.shown = true;
    }
    finish(outcome);
}

// The common end of a check, reached with the outcome already filled in.
void SoftwareUpdater::finish(Outcome outcome) {
    checking_ = false;
    // A failed check counts like a successful one, so a server that is down is asked again after a
    // full interval, not at once. A cancelled check leaves the old time, and the next one falls
    // due as if it had not begun.
    if (outcome.kind != Outcome::Kind::Cancelled) {
        defaults().setInteger(clock_->now().toSecsSinceEpoch(), Key::UpdateLastCheckTime);
        defaults().synchronize();
    }
    // The new time must be stored first, as the wait is computed from it. The signal comes last,
    // so a receiver that starts another check finds checking_ cleared and the schedule set.
    reschedule();
    emit checkFinished(outcome);
}
