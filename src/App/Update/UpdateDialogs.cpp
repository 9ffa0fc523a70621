/*
 * Presents the update checks' states as windows and returns at once; choices come back later
 * through callbacks. The busy window and the offer are tracked, and showing a new one first closes
 * its predecessor without running that one's callback. Message boxes are not tracked and delete
 * themselves when finished. Both tracked windows also delete themselves, so their QPointers turn
 * null and have to be tested before use.
 */
#include "App/Update/UpdateDialogs.h"

#include "App/Update/UpdateAlert.h"
#include "App/Update/UpdateCheckingDialog.h"
#include "Kit/VyrLocalize.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QPushButton>

namespace {

// show() alone may leave the window behind others; raise() lifts it and activateWindow() asks for
// the keyboard focus.
void present(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
}

// The box has no parent, so its deletion hangs on finished alone. The caller adds the buttons and
// then calls present().
QMessageBox* messageBox(QMessageBox::Icon icon, const QString& objectName, const QString& text,
                        const QString& informative) {
    auto* box = new QMessageBox(icon, lc(QStringLiteral("Software Update")), text);
    box->setObjectName(objectName);
    box->setInformativeText(informative);
    QObject::connect(box, &QDialog::finished, box, &QObject::deleteLater);
    box->setWindowModality(Qt::NonModal);
    return box;
}

}  // namespace

// dismiss() and withdraw() drop the callbacks, so neither a cancel nor a reply runs from here.
UpdateDialogs::~UpdateDialogs() {
    if (checking_) checking_->dismiss();
    if (alert_) alert_->withdraw();
}

void UpdateDialogs::showCheckInProgress(std::function<void()> cancel) {
    dismissCheckInProgress();
    checking_ = new UpdateCheckingDialog(std::move(cancel));
    present(checking_);
}

void UpdateDialogs::dismissCheckInProgress() {
    if (checking_) checking_->dismiss();
    // The closed window is deleted only later, from the event loop. Clearing the pointer keeps it
    // from being used until then.
    checking_.clear();
}

void UpdateDialogs::showUpdateFound(const AppcastItem& item, const QString& currentVersion,
                                    const QString& notes, const QUrl& notesURL, bool interactive,
                                    std::function<void(Choice)> reply) {
    (void)interactive;
    // The earlier offer's reply is dropped, so only the new alert can still answer.
    if (alert_) alert_->withdraw();
    alert_ = new UpdateAlert(item, currentVersion, notes, notesURL, std::move(reply));
    present(alert_);
}

void UpdateDialogs::showUpToDate(const QString& currentVersion) {
    QMessageBox* box = messageBox(
        QMessageBox::Information, QStringLiteral("UpdateUpToDate"),
        lc(QStringLiteral("You're up to date!")),
        lc(QStringLiteral("Quillo %1 is currently the newest version available.")).arg(currentVersion));
    box->setStandardButtons(QMessageBox::Ok);
    present(box);
}

void UpdateDialogs::showUpdateError(const QString& message) {
    QMessageBox* box = messageBox(QMessageBox::Warning, QStringLiteral("UpdateError"),
                                  lc(QStringLiteral("Update Error!")), message);
    box->setStandardButtons(QMessageBox::Ok);
    present(box);
}

void UpdateDialogs::requestPermission(std::function<void(bool allowed)> reply) {
    QMessageBox* box = messageBox(
        QMessageBox::Question, QStringLiteral("UpdatePermission"),
        lc(QStringLiteral("Check for updates automatically?")),
        lc(QStringLiteral("Quillo can look for a newer version now and then. You can also check at any time from the menu.")));
    QPushButton* yes = box->addButton(lc(QStringLiteral("Check Automatically")), QMessageBox::AcceptRole);
    box->addButton(lc(QStringLiteral("Don't Check")), QMessageBox::RejectRole);
    box->setDefaultButton(yes);
    // Only the yes button gives true; the other button, Escape and closing the window give false.
    // The box may still be asked for its button here, because deleteLater() waits for the event
    // loop.
    QObject::connect(box, &QMessageBox::finished, box, [box, yes, reply = std::move(reply)](int) {
        reply(box->clickedButton() == yes);
    });
    present(box);
}

void UpdateDialogs::openURL(const QUrl& url) {
    QDesktopServices::openUrl(url);
}
