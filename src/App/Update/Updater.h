#pragma once

#include "Kit/Update/BundleInfo.h"
#include "Kit/Update/SoftwareUpdater.h"
#include "Kit/Update/SoftwareUpdaterDelegate.h"

#include <QString>
#include <QUrl>

#include <optional>

// The application's update checks: a normal and a beta feed on the product web site, the
// running release named to the feed (user agent and the parameter "rn"), automatic checks every
// ten minutes without downloading and without asking the user first, and the interactive check
// of the menu. Beta builds (a version with a "b") use the beta feed for both.
class Updater : public SoftwareUpdater, public SoftwareUpdaterDelegate {
    Q_OBJECT
public:
    static constexpr double checkInterval = 600;

    // The one updater of the process, made with the plain constructor on first use (on the main
    // thread) and kept until the process ends.
    static Updater& shared();

    // For the running application; logs the release and whether it is a beta.
    explicit Updater(QObject* parent = nullptr);
    // For the application the bundle describes; makes the settings above.
    explicit Updater(const BundleInfo& bundle, QObject* parent = nullptr);

    std::optional<QUrl> updateURL;
    std::optional<QUrl> updateBetaURL;

    // Once, at the end of launching: the normal feed and the beta feed (the normal one when
    // none is given). A beta build checks its feed at once; a release build waits for the
    // schedule.
    void setup(const QUrl& url, const std::optional<QUrl>& betaURL = std::nullopt);
    // The check of the menu, showing its result; the beta feed when asked or in a beta build.
    void checkForUpdates(bool beta);

    // "<identifier>@<short version>+<build>", a missing value left empty.
    QString appReleaseInfo() const;
    // The short version contains a "b".
    bool isBeta() const;

    // SoftwareUpdaterDelegate: the release as "rn" on every request; never ask first.
    UpdateFeedParameters feedParameters(bool sendingSystemProfile) override;
    bool shouldPromptForPermissionToCheckForUpdates() override { return false; }
};
