/*
 * Sets up the general update checker for this application and chooses which of two feeds it reads.
 * The constructor supplies the windows, the delegate and the schedule; setup() then stores the
 * feeds, and checkForUpdates() chooses between them anew on each call. A beta version, recognised
 * by isBeta(), takes the beta feed in both.
 */
#include "App/Update/Updater.h"

#include "App/Update/UpdateDialogs.h"
#include "Kit/VyrLog.h"

Updater& Updater::shared() {
    // Made once, thread-safely; never destroyed, so that it outlives every window.
    static Updater* const instance = new Updater();
    return *instance;
}

Updater::Updater(QObject* parent) : Updater(BundleInfo::main(), parent) {
    VYR_LOG_INFO(QStringLiteral("SoftwareUpdater for %1, beta: %2")
                     .arg(appReleaseInfo(), isBeta() ? QStringLiteral("true") : QStringLiteral("false")));
}

Updater::Updater(const BundleInfo& bundle, QObject* parent) : SoftwareUpdater(bundle, parent) {
    setUserDriver(std::make_shared<UpdateDialogs>());
    setUserAgentString(appReleaseInfo());
    setDelegate(this);
    setAutomaticallyDownloadsUpdates(false);
    setAutomaticallyChecksForUpdates(true);
    setSendsSystemProfile(true);
    setUpdateCheckInterval(checkInterval);
}

void Updater::setup(const QUrl& url, const std::optional<QUrl>& betaURL) {
    updateURL = url;
    // Without a beta address both feeds are the same, so a beta build still has one to read.
    updateBetaURL = betaURL ? *betaURL : url;
    const auto text = [](const std::optional<QUrl>& feed) {
        return feed ? feed->toString(QUrl::FullyEncoded) : QStringLiteral("nil");
    };
    VYR_LOG_INFO(QStringLiteral("SoftwareUpdater feed: %1, beta feed: %2")
                     .arg(text(updateURL), text(updateBetaURL)));
    if (isBeta() && updateBetaURL) {
        setFeedURL(*updateBetaURL);
        checkForUpdatesInBackground();
        return;
    }
    setFeedURL(updateURL.value_or(QUrl()));
}

void Updater::checkForUpdates(bool beta) {
    // Before setup() both feeds are unset, and an empty address is passed on.
    const std::optional<QUrl>& feed = (beta || isBeta()) ? updateBetaURL : updateURL;
    setFeedURL(feed.value_or(QUrl()));
    checkForUpdatesInteractively();
}

QString Updater::appReleaseInfo() const {
    const BundleInfo& info = bundle();
    return info.identifier.value_or(QString()) + QLatin1Char('@') +
           info.shortVersion.value_or(QString()) + QLatin1Char('+') +
           info.version.value_or(QString());
}

// "2.1b3" is a beta and "2.1" is not. The test is case-sensitive, and a missing short version
// counts as a release.
bool Updater::isBeta() const {
    return bundle().shortVersion && bundle().shortVersion->contains(QLatin1Char('b'));
}

UpdateFeedParameters Updater::feedParameters(bool sendingSystemProfile) {
    (void)sendingSystemProfile;
    const QString release = appReleaseInfo();
    return {{QStringLiteral("rn"), release, QStringLiteral("ReleaseName"), release}};
}
