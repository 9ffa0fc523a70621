#pragma once

#include "Kit/Update/AppcastItem.h"

#include <QString>
#include <QUrl>

#include <functional>

// What the user sees of update checks: the updater decides, the driver shows and answers.
class UpdateUserDriver {
public:
    enum class Choice { Download, SkipThisVersion, RemindMeLater, Dismissed };

    virtual ~UpdateUserDriver() = default;

    // An interactive check has begun; `cancel` stops it. Ended by any of the answers below
    // or by dismissCheckInProgress().
    virtual void showCheckInProgress(std::function<void()> cancel) = 0;
    virtual void dismissCheckInProgress() = 0;

    // `notes` is HTML or plain text, possibly empty; `notesURL` the page of notes, if any.
    // Replaces an alert still open. `reply` is called once with the user's choice.
    virtual void showUpdateFound(const AppcastItem& item, const QString& currentVersion,
                                 const QString& notes, const QUrl& notesURL, bool interactive,
                                 std::function<void(Choice)> reply) = 0;
    virtual void showUpToDate(const QString& currentVersion) = 0;
    virtual void showUpdateError(const QString& message) = 0;
    // Asked before the first automatic check, unless the delegate says not to ask.
    virtual void requestPermission(std::function<void(bool allowed)> reply) = 0;
    // Opens a web address with the desktop (the download of a release).
    virtual void openURL(const QUrl& url) = 0;
};
