#pragma once

#include "Kit/Update/UpdateUserDriver.h"

#include <QPointer>

class UpdateAlert;
class UpdateCheckingDialog;

// The update checks' windows: the busy window of an interactive check, the update offered,
// "You're up to date", errors and the question about automatic checks. All of them are
// non-modal top-level windows, so that the event loop and the document windows go on.
class UpdateDialogs : public UpdateUserDriver {
public:
    ~UpdateDialogs() override;

    void showCheckInProgress(std::function<void()> cancel) override;
    void dismissCheckInProgress() override;
    void showUpdateFound(const AppcastItem& item, const QString& currentVersion,
                         const QString& notes, const QUrl& notesURL, bool interactive,
                         std::function<void(Choice)> reply) override;
    void showUpToDate(const QString& currentVersion) override;
    void showUpdateError(const QString& message) override;
    void requestPermission(std::function<void(bool allowed)> reply) override;
    void openURL(const QUrl& url) override;

private:
    QPointer<UpdateCheckingDialog> checking_;
    QPointer<UpdateAlert> alert_;
};
